/*
 * Checks the game's shared state once after a scene load. OnSceneLoaded only sets a flag; the next
 * PollEvents clears it, counts and logs the load, then asks Problem for the first thing that is
 * wrong. A problem found is logged as an error and sets broken_, which stays set for the rest of
 * the run.
 */
#include "app/invariant_check.h"

#include <unistd.h>

#include <fstream>

#include "competition/score_manager.h"
#include "competition/surfers_manager.h"
#include "competition/timer.h"
#include "frame/global.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/storage/json_io.h"
#include "platform/storage/prefs.h"
#include "sound/sound_manager.h"
#include "sound/video_manager.h"

namespace kelpa {
namespace {

// The second number of statm is the resident memory in pages: 45805 pages of 4096 bytes give 45805
// * 4 = 183220 KB. If the file cannot be read the result is 0.
long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The long-lived managers: each exists at most once, whatever the scene changes did.
std::string DuplicateManager() {
  for (const char* tag : {SurfersManager::kClassName, ScoreManager::kClassName, Timer::kClassName,
                          SoundManager::kClassName, VideoManager::kClassName}) {
    const size_t n = GameObject::FindGameObjectsWithTag(tag).size();
    if (n > 1) return std::to_string(n) + " objects tagged " + tag;
  }
  return {};
}

}  // namespace

std::string InvariantCheck::Problem() {
  if (Global::boardLeft != Global::freeLeft + Global::paidLeft) {
    return "boardLeft " + std::to_string(Global::boardLeft) + " is not freeLeft " +
           std::to_string(Global::freeLeft) + " + paidLeft " + std::to_string(Global::paidLeft);
  }
  // Written as a negated range test so that NaN, for which both comparisons are false, counts as
  // broken too.
  if (!(Global::powerMax >= 0.3f && Global::powerMax <= 1.0f)) {
    return "powerMax " + std::to_string(Global::powerMax) + " is outside 0.3..1";
  }
  if (std::string dup = DuplicateManager(); !dup.empty()) return dup;
  if (PeekJsonFile(Prefs::FilePath()).status == ReadStatus::Corrupt)
    return Prefs::FilePath() + " cannot be read";
  if (Global::GameMode == Global::GAMEMODE_TOUR) {
    // Without a manager there is nothing to ask, and the slot goes unchecked.
    if (const auto* manager = GameObject::FindObjectOfType<SurfersManager>()) {
      const SlotFiles slot = manager->PeekSlot(Global::saveSlotNo);
      if (slot.state == SlotFiles::State::Damaged) return "the open slot cannot be read: " + slot.message;
    }
  }
  return {};
}

void InvariantCheck::PollEvents() {
  if (!pending_) return;
  // Cleared before the work, so a load is checked once; two loads before a poll count as one.
  pending_ = false;
  ++loads_;
  const std::string scene = Engine::Current() ? Engine::Current()->ActiveSceneName() : "";
  Log::Info("invariants: load " + std::to_string(loads_) + " scene " + scene + " rss_kb " +
            std::to_string(ResidentKilobytes()));
  if (std::string problem = Problem(); !problem.empty()) {
    Log::Error("invariant broken after loading " + scene + ": " + problem);
    broken_ = true;
  }
}

}  // namespace kelpa
