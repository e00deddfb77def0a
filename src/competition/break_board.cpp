/*
 * Swaps the ridden board for the broken model, then tells the caller whether the tour has run out
 * of boards. The answer relies on Global::boardLeft being current, which
 * BoardDamage::GetStockString recomputes.
 */
#include "competition/break_board.h"

#include <charconv>
#include <string>

#include "frame/global.h"
#include "platform/core/log.h"

namespace kelpa {
namespace {

constexpr const char* kHalves[] = {"surfboard_front", "surfboard_rear"};

std::string FloatText(float v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

bool BreakBoard(GameObject* brokenBoard, GameObject* surfboard) {
  if (brokenBoard) {
    brokenBoard->SetActive(true);
    for (const char* name : kHalves) {
      Transform* half = brokenBoard->transform.Find(name);
      if (!half) {
        Log::Error(std::string("BreakBoard: ") + name + " not found under " + brokenBoard->name);
        continue;
      }
      // Once detached, a half is no longer found under the model, so a second call on the same
      // model logs it as missing.
      half->SetParent(nullptr, true);
    }
  }
  if (surfboard) surfboard->SetActive(false);

  Log::Info("boardDamage=" + FloatText(Global::boardDamage) + " boardLeft=" +
            std::to_string(Global::boardLeft) + " freeLeft=" + std::to_string(Global::freeLeft));
  return Global::GameMode == Global::GAMEMODE_TOUR && Global::boardLeft == 0;
}

}  // namespace kelpa
