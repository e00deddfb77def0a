/*
 * Makes the tapped surfer the rider of the current mode. The four handlers pass a roster index to
 * Choose, and MoveToNextScene branches on Global::GameMode: StartTour builds and saves a tour,
 * while the other modes only set the player. In a tour Global::saveSlotNo must already hold the
 * slot when this screen opens. Start has to run before a choice, because StartTour extends the
 * slotNames loaded there and stores them again.
 */
#include "frontend/surfer_select.h"

#include "competition/save_notice.h"
#include "competition/surfers_manager.h"
#include "frame/global.h"
#include "frame/level_load_fade.h"
#include "frame/stored_keys.h"
#include "frontend/save_select.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_label.h"
#include "sound/sound_manager.h"

namespace kelpa {
namespace {

void PlaySE(int index) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(index, 1, false, 0, 0);
}

bool InTour() {
  return Global::GameMode == Global::GAMEMODE_TOUR;
}

// Guards the vector index in StartTour and the bit shift in onBack: 0 to 3 pass, -1 and 4 do not.
bool ValidSlot(int slotNo) {
  return slotNo >= 0 && slotNo < SaveSelect::kSlotCount;
}

}  // namespace

void SurferSelect::Start() {
  slotNames = Stored::SlotNames.Get();

  GameObject* mode = GameObject::Find("Mode");
  UILabel* label = mode ? mode->GetComponent<UILabel>() : nullptr;
  if (!label) return;
  label->text = Localization::Get("select_mode" + std::to_string(Global::GameMode));
  if (InTour())
    label->text += "  ·  " + Localization::Get("select_slot") + std::to_string(Global::saveSlotNo + 1);
}

void SurferSelect::Choose(int index) {
  if (LevelLoadFade::Fading()) return;
  surferNo = index;
  MoveToNextScene();
}

void SurferSelect::MoveToNextScene() {
  if (LevelLoadFade::Fading()) return;
  PlaySE(SoundManager::SE_SELECT);
  SurfersManager* roster = SurfersManager::Instance();
  if (!roster) return;
  std::string next;
  if (InTour()) {
    // On a failed save the fade is handed to the notice, and the return keeps the ordinary fade
    // below from starting as well.
    if (!StartTour()) {
      // The tour goes on in memory; the slot keeps what it held, and the player knows it.
      ShowSaveFailed([] { LevelLoadFade::FadeAndLoadLevel("WorldMap", 0.5f, 0.5f, Color::Black()); });
      return;
    }
    next = "WorldMap";
  } else {
    roster->setPlayer(surferNo);
    Global::boardDamage = 0;
    Global::powerMax = 1;
    next = "AreaSelect";
  }
  LevelLoadFade::FadeAndLoadLevel(next, 0.5f, 0.5f, Color::Black());
}

// The points, the rider and the draw are all set up before SavePlayData, so the file holds a
// complete new tour. The roster is not tested here; MoveToNextScene has already done so.
bool SurferSelect::StartTour() {
  SurfersManager* roster = SurfersManager::Instance();
  roster->InitTourPoints();
  roster->InitSurfer(surferNo);
  roster->InitTournament();
  const bool saved = roster->SavePlayData();

  const int slot = Global::saveSlotNo;
  if (!ValidSlot(slot)) {
    Log::Error("SurferSelect: no save slot " + std::to_string(slot) + " to name");
    return saved;
  }
  // Names the slot screen never stored (a first start on this screen) get the slot screen's defaults.
  for (int n = static_cast<int>(slotNames.size()) + 1; n <= SaveSelect::kSlotCount; ++n) {
    // With one stored name, n runs from 2 to 4 and the list ends with four, which makes any valid
    // slot a valid index below.
    slotNames.push_back(SaveSelect::DefaultName(n));
  }
  const Surfers* player = roster->playerData();
  slotNames[static_cast<size_t>(slot)] = player ? player->nameText() : SaveSelect::DefaultName(slot + 1);
  Stored::SlotNames.Set(slotNames);
  Stored::Commit();
  return saved;
}

void SurferSelect::onBack() {
  if (LevelLoadFade::Fading()) return;
  // With slots 0 to 2 taken the mask is 7; leaving slot 1 gives 7 & ~2 = 5.
  if (InTour() && ValidSlot(Global::saveSlotNo)) {
    // Only the slot reserved for this tour goes back to empty; the others keep their bits.
    Stored::SavedSlots.Set(Stored::SavedSlots.Get() & ~(1 << Global::saveSlotNo));
    Stored::Commit();
  }
  PlaySE(SoundManager::SE_BACK);
  LevelLoadFade::FadeAndLoadLevel("Title", 0.5f, 0.5f, Color::Black());
}

}  // namespace kelpa
