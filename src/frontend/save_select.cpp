/*
 * Lets the player pick or erase a save slot and shows a summary card for each. Awake loads the
 * mask of used slots, where bit n - 1 stands for slot n, and Start combines it with the files into
 * one state per slot. OnSlot and ShowCard both act on that state, so ReadSlot must run before them
 * and again after the mask changes. Mask and names are edited in memory, handed to Stored, and
 * kept by the commit in LoadNext or OnCheck.
 */
#include "frontend/save_select.h"

#include "frame/global.h"
#include "frame/level_load_fade.h"
#include "frame/stored_keys.h"
#include "frontend/tour_text.h"
#include "platform/core/log.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "sound/sound_manager.h"

namespace kelpa {
namespace {

std::string SlotPath(int n, const std::string& child) {
  return "Slot" + std::to_string(n) + "/" + child;
}

void PlaySE(int index) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(index, 1, false, 0, 0);
}

void SetCaption(const std::string& path, const std::string& text) {
  GameObject* obj = GameObject::Find(path);
  if (UILabel* label = obj ? obj->GetComponent<UILabel>() : nullptr) label->text = text;
}

// A child of `card`, shown or not: looked up from its parent, as hidden objects are not found by name.
GameObject* CardPart(GameObject* card, const std::string& path) {
  Transform* t = card ? card->transform.Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

void SetCardText(GameObject* card, const std::string& path, const std::string& text) {
  GameObject* obj = CardPart(card, path);
  if (UILabel* label = obj ? obj->GetComponent<UILabel>() : nullptr) label->text = text;
}

void ShowPart(GameObject* card, const std::string& path, bool shown) {
  if (GameObject* obj = CardPart(card, path)) obj->SetActive(shown);
}

}  // namespace

std::string SaveSelect::ErasedCaption(int n) {
  return "SLOT" + std::to_string(n);
}

std::string SaveSelect::DefaultName(int n) {
  return "SLOT " + std::to_string(n);
}

std::string SaveSelect::PaidBoardsText(int n, const std::string& language) {
  if (n <= 0) return "";
  const bool japanese = language == "ja";
  if (n == 1) return japanese ? "購入したボードは残り1本です" : "YOU HAVE A PAID SURFBOARD";
  const std::string count = std::to_string(n);
  return japanese ? "購入したボードは残り" + count + "本です" : "YOU HAVE " + count + " PAID SURFBOARDS";
}

void SaveSelect::Awake() {
  // The marks are looked up while still shown, because Start ends by hiding them and hidden
  // objects are not found by name. The kept references let ShowX bring them back.
  for (int n = 1; n <= kSlotCount; ++n)
    delButtons[static_cast<size_t>(n - 1)] = GameObject::Find(SlotPath(n, "del"));
  if (GameObject* mark = delButtons[kSlotCount - 1].Get()) mark->SetActive(false);
  if (GameObject* fourth = GameObject::Find("Slot" + std::to_string(kSlotCount))) fourth->SetActive(false);

  eraseMode = false;
  savedSlots = Stored::SavedSlots.Get();
  // Loaded before the cards are drawn, as ShowCard adds the paid boards to each tour's own.
  Global::paidLeft = Stored::PaidLeft.Get();
  ShowPaidBoards();
}

void SaveSelect::ShowPaidBoards() {
  const std::string& language = Localization::Language();
  const bool japanese = language == "ja";
  const std::string text = PaidBoardsText(Global::paidLeft, language);
  for (const char* name : {"PaidBoards", "PaidBoardsJP"}) {
    GameObject* notice = GameObject::Find(name);
    if (!notice) continue;
    // True when language and notice match: "PaidBoardsJP" for "ja", "PaidBoards" for any other
    // language. The other notice is hidden, and both are when no paid board is left, since the
    // text is then empty.
    const bool mine = japanese == (std::string(name) == "PaidBoardsJP");
    const bool shown = mine && !text.empty();
    if (shown) {
      if (UILabel* label = notice->GetComponent<UILabel>()) label->text = text;
    }
    notice->SetActive(shown);
  }
}

void SaveSelect::Start() {
  slotNames = Stored::SlotNames.Get();
  for (size_t i = 0; i < slotNames.size(); ++i) {
    // An empty stored name leaves the caption the scene came with.
    if (!slotNames[i].empty()) SetCaption(SlotPath(static_cast<int>(i) + 1, "Label"), slotNames[i]);
  }
  // A first visit, or an array cut short: every slot gets a name to store and to erase.
  for (int n = static_cast<int>(slotNames.size()) + 1; n <= kSlotCount; ++n)
    slotNames.push_back(DefaultName(n));

  for (int slot = 0; slot < kSlotCount; ++slot) {
    ReadSlot(slot);
    ShowCard(slot);
  }
  HideX();
}

// The mask decides first: without its bit a slot is empty, whatever files exist. With the bit set,
// missing files mean a slot reserved for a tour that has no save yet.
void SaveSelect::ReadSlot(int slotNo) {
  const size_t i = static_cast<size_t>(slotNo);
  // Reset first, so an erased slot does not keep the details of its old tour.
  files_[i] = SlotFiles{};
  if ((savedSlots & (1 << slotNo)) == 0) {
    states_[i] = SlotState::Empty;
    return;
  }
  SurfersManager* roster = SurfersManager::Instance();
  if (!roster) {
    states_[i] = SlotState::InUse;  // nothing to read it with; opening it will say what is wrong
    return;
  }
  files_[i] = roster->PeekSlot(slotNo);
  switch (files_[i].state) {
    case SlotFiles::State::None:
      states_[i] = SlotState::Reserved;
      break;
    case SlotFiles::State::Good:
      states_[i] = SlotState::InUse;
      break;
    case SlotFiles::State::Damaged:
      states_[i] = SlotState::Damaged;
      Log::Warning("Save slot " + std::to_string(slotNo + 1) + " is damaged: " + files_[i].message);
      break;
  }
}

void SaveSelect::ShowCard(int slotNo) {
  GameObject* card = GameObject::Find("Slot" + std::to_string(slotNo + 1));
  // The last slot's card was hidden in Awake and is not found by name, so its drawing ends here.
  if (!card) return;
  const SlotState state = states_[static_cast<size_t>(slotNo)];
  const SlotFiles& files = files_[static_cast<size_t>(slotNo)];
  // InUse alone is not enough: without a roster ReadSlot sets it with no files read, and there
  // would be no tour to show.
  const bool tour = state == SlotState::InUse && files.state == SlotFiles::State::Good;
  ShowPart(card, "New", state == SlotState::Empty || state == SlotState::Reserved);
  ShowPart(card, "Damaged", state == SlotState::Damaged);
  ShowPart(card, "Tour", tour);
  // A damaged slot can only be erased: its delete mark is a button of its own.
  if (UIButton* button = card->GetComponent<UIButton>()) button->isEnabled = state != SlotState::Damaged;
  if (!tour) return;

  const PlayData& p = files.playData;
  const Surfers* player = files.player();
  SetCardText(card, "Tour/Country", player && player->country ? *player->country : "");
  // The year counts from 0, so a stored 0 is shown as season 1.
  SetCardText(card, "Tour/Season/Value", std::to_string(p.year + 1));
  SetCardText(card, "Tour/Stop/Value", TourStopText(p.spot));
  SetCardText(card, "Tour/Stop/Spot", SpotName(p.spot));
  // Free boards belong to the slot, paid ones to the whole game, so they stay apart: 2 free and 1
  // paid read "2 + 1", and without paid boards just "2".
  std::string boards = std::to_string(p.freeLeft);
  if (Global::paidLeft > 0) boards += " + " + std::to_string(Global::paidLeft);
  SetCardText(card, "Tour/Boards/Value", boards);
  SetCardText(card, "Tour/Earnings/Value", MoneyText(p.careerEarnings));
  SetCardText(card, "Tour/Rank/Value", SeasonPlaceText(files.roster, p.surferNo));
}

// n counts from 1 up to kSlotCount, while the states and the mask count from 0. In erase mode a
// tap on a card does nothing, so a tour cannot open by mistake while the marks are up.
void SaveSelect::OnSlot(int n) {
  if (LevelLoadFade::Fading() || eraseMode) return;
  const int slot = n - 1;
  const SlotState state = states_[static_cast<size_t>(slot)];
  if (state == SlotState::Damaged) return;
  // Set before LoadPlayData, which takes no slot number, and before the next scene opens.
  Global::saveSlotNo = slot;
  if (state == SlotState::Empty) {
    // Slot index 2 turns a mask of 1 into 5. LoadNext commits it, so if the player leaves before a
    // save exists, the slot comes back as Reserved, not Empty.
    savedSlots |= 1 << slot;  // reserved for the new tour
    LoadNext("SurferSelect");
    return;
  }
  if (state == SlotState::Reserved) {
    LoadNext("SurferSelect");
    return;
  }
  SurfersManager* roster = SurfersManager::Instance();
  if (roster && roster->LoadPlayData()) {
    LoadNext("WorldMap");
    return;
  }
  // The files went bad since the screen was shown: the slot now offers only erasing.
  states_[static_cast<size_t>(slot)] = SlotState::Damaged;
  ShowCard(slot);
  PlaySE(SoundManager::SE_BACK);
}

// One button switches erase mode on and off, and its caption names what the next press does.
void SaveSelect::OnErase() {
  if (LevelLoadFade::Fading()) return;
  if (!eraseMode) {
    eraseMode = true;
    SetCaption("Erase/Label", "CANCEL");
    ShowX();
  } else {
    HideX();
    PlaySE(SoundManager::SE_BACK);
  }
}

void SaveSelect::ShowX() {
  for (const Ref<GameObject>& mark : delButtons) {
    if (GameObject* m = mark.Get()) m->SetActive(true);
  }
  // The hint is reached through its parent, because HideX has hidden it and a search by name would
  // miss it.
  ShowPart(GameObject::Find("UI Root"), "EraseHint", true);
  PlaySE(SoundManager::SE_SELECT);
}

void SaveSelect::HideX() {
  eraseMode = false;
  SetCaption("Erase/Label", "DELETE");
  for (const Ref<GameObject>& mark : delButtons) {
    if (GameObject* m = mark.Get()) m->SetActive(false);
  }
  ShowPart(GameObject::Find("UI Root"), "EraseHint", false);
  // Handed over each time erase mode ends, and once from Start, but not committed here; LoadNext
  // or OnCheck does that.
  Stored::SlotNames.Set(slotNames);
}

// Erasing clears the mask bit and the name, and no files are deleted here. For n = 3 a mask of 5
// loses bit 4 and becomes 1. The order matters: ReadSlot needs the cleared bit to report Empty,
// ShowCard then makes a damaged card's button usable again, and HideX hands over the new name
// before the commit.
void SaveSelect::OnCheck(int n) {
  if (LevelLoadFade::Fading()) return;
  const int slot = n - 1;
  SetCaption(SlotPath(n, "Label"), ErasedCaption(n));
  savedSlots &= ~(1 << slot);
  Stored::SavedSlots.Set(savedSlots);
  slotNames[static_cast<size_t>(slot)] = ErasedCaption(n);
  ReadSlot(slot);
  ShowCard(slot);
  HideX();
  // The mask and the names in one commit: nothing else may commit before the game ends, and an empty
  // slot must not come back under its old surfer's name.
  Stored::Commit();
  PlaySE(SoundManager::SE_BACK);
}

void SaveSelect::LoadNext(const std::string& nextScene) {
  // Stored and committed before the fade starts, so a slot reserved in OnSlot is kept before the
  // next scene opens.
  Stored::SavedSlots.Set(savedSlots);
  Stored::Commit();
  PlaySE(SoundManager::SE_BUTTON_PUSH);
  LevelLoadFade::FadeAndLoadLevel(nextScene, 0.5f, 0.5f, Color::White());
}

// Goes back without a commit: an erase has already made its own, and no slot was reserved.
void SaveSelect::OnBack() {
  if (LevelLoadFade::Fading()) return;
  PlaySE(SoundManager::SE_BACK);
  LevelLoadFade::FadeAndLoadLevel("Title", 0.5f, 0.5f, Color::White());
}

}  // namespace kelpa
