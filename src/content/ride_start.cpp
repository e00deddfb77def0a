#include "content/ride_start.h"

#include <vector>

#include "competition/surfers_manager.h"
#include "content/game_content.h"
#include "content/scenes/ride_managers.h"
#include "frame/global.h"
#include "frame/stored_keys.h"
#include "platform/core/engine.h"

namespace kelpa {
namespace {

constexpr int kSlot = 0;
constexpr int kFirstSurfer = 2;  // Kaito, the first of the playable surfers

bool OpenOrStartTour(std::string* error) {
  SurfersManager* roster = SurfersManager::Instance();
  if (!roster) {
    if (error) *error = "--mode tour: the roster could not be set up";
    return false;
  }
  Global::saveSlotNo = kSlot;
  const int saved = Stored::SavedSlots.Get();
  // A slot reserved and left before its surfer was chosen has no files: it starts a new tour, as
  // on the slot screen. Files that are there but unreadable are kept for the player to decide.
  if ((saved & (1 << kSlot)) != 0) {
    const SlotFiles files = roster->PeekSlot(kSlot);
    if (files.state == SlotFiles::State::Good && roster->LoadPlayData()) return true;
    if (files.state != SlotFiles::State::None) {
      if (error) {
        *error = "--mode tour: save slot 1 is damaged (" +
                 (roster->lastLoadError.empty() ? files.message : roster->lastLoadError) +
                 "); erase it on the save-slot screen or use another --data-dir";
      }
      return false;
    }
  }
  roster->InitTourPoints();
  roster->InitSurfer(kFirstSurfer);
  roster->InitTournament();
  roster->SavePlayData();
  std::vector<std::string> names = Stored::SlotNames.Get();
  names.resize(4);
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) names[i] = "SLOT " + std::to_string(i + 1);
  }
  if (const Surfers* player = roster->playerData()) names[kSlot] = player->name.value_or(names[kSlot]);
  Stored::SlotNames.Set(names);
  Stored::SavedSlots.Set(saved | (1 << kSlot));
  Stored::Commit();
  return true;
}

}  // namespace

bool PrepareRideStart(GameContent& content, int gameMode, std::string* error) {
  Global::GameMode = gameMode;
  Global::firstCall = true;
  // The prompts (A to paddle, then the direction) follow the player's stored switch, on until the
  // player turns them off; a recording is never prompted.
  Global::showPractice = gameMode == Global::GAMEMODE_REC ? 0 : Stored::ShowPractice.Get();
  if (gameMode != Global::GAMEMODE_TOUR) return true;
  // The managers of a menu screen, made before the ride scene so that they outlive its load.
  Engine::Current()->Build([&content] { BuildMenuManagers(content); });
  return OpenOrStartTour(error);
}

}  // namespace kelpa
