/*
 * Keeps the board's damage and stock in Global and mirrors them in a bar, a label and a message.
 * Start finds those three, and one that is missing is logged and then skipped at each use.
 * ResetDamage has to follow a break before the next accident, because a gauge still at 1 or more
 * would take another board from the tour stock.
 */
#include "competition/board_damage.h"

#include "frame/global.h"
#include "frame/stored_keys.h"
#include "platform/core/log.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"

namespace kelpa {
namespace {

constexpr const char* kMessageName = "BrokenBoardMessage";
constexpr const char* kNoStockText = "--";  // outside the tour there is no stock to show

bool InTour() {
  return Global::GameMode == Global::GAMEMODE_TOUR;
}

}  // namespace

void BoardDamage::Start() {
  bar = gameObject()->GetComponentInChildren<UIProgressBar>(true);
  label = gameObject()->GetComponentInChildren<UILabel>(true);
  if (!bar) Log::Error("DamageGauge has no progress bar");
  if (!label) Log::Error("DamageGauge has no label");
  ShowStock();
  if (bar) bar->Set(Global::boardDamage);
  brokenBoardMessage = GameObject::Find(kMessageName);
  if (brokenBoardMessage) {
    brokenBoardMessage->SetActive(false);
  } else {
    Log::Error(std::string(kMessageName) + " not found");
  }
}

void BoardDamage::ShowStock() {
  if (label) label->text = InTour() ? GetStockString() : kNoStockText;
}

// Also refreshes Global::boardLeft, which AddDamage, BreakBoard and ScoreManager::GetPlayerWin
// read, so it has to run after a change of freeLeft or paidLeft. The zero in front gives the cut
// two characters even for one digit; 12 goes through "012" to "12".
std::string BoardDamage::GetStockString() {
  Global::boardLeft = Global::freeLeft + Global::paidLeft;
  const std::string padded = "0" + std::to_string(Global::boardLeft);
  return padded.substr(padded.size() - 2);
}

void BoardDamage::AddDamage(float damage) {
  // From 0.6, a hit of 0.5 would reach 1.1 and is held at 0.99; from 0.8 the same hit breaks the
  // board.
  if (Global::boardDamage < kSafeDamage && Global::boardDamage + damage > 1) {
    Global::boardDamage = kAlmostBroken;
  } else {
    Global::boardDamage += damage;
  }

  if (Global::boardDamage >= 1) {
    if (brokenBoardMessage) brokenBoardMessage->SetActive(true);
    if (Global::boardLeft != 0 && InTour()) {
      if (Global::freeLeft > 0) {
        --Global::freeLeft;
      } else if (Global::paidLeft > 0) {
        --Global::paidLeft;
        // Stored at once so a quit before the next save cannot hand the board back; committed by
        // the next save of the preferences.
        Stored::PaidLeft.Set(Global::paidLeft);
      }
      if (label) label->text = GetStockString();
    }
  }

  if (bar) bar->Set(Global::boardDamage);
}

void BoardDamage::ResetDamage() {
  Global::boardDamage = 0;
  if (bar) bar->Set(0);
}

void BoardDamage::SetBoardsNum() {
  ResetDamage();
  if (InTour() && label) label->text = GetStockString();
  if (brokenBoardMessage) brokenBoardMessage->SetActive(false);
}

}  // namespace kelpa
