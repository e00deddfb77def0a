#pragma once
// The save-slot screen (scene "SaveSlots"), where a world tour begins or resumes: open a slot, start
// a new tour in an empty one, or erase one in erase mode. The data always covers four slots (four
// names, four bits of "SavedSlots"); the screen shows three.
//
// Objects it looks up, N = 1..4: "SlotN" (the slot's card button; "Slot4" only to hide it),
// "SlotN/Label" (caption), "SlotN/del" (delete mark), "Erase/Label", "PaidBoards", "PaidBoardsJP",
// and for what a card shows of its slot: "SlotN/New" (an empty or reserved slot), "SlotN/Damaged"
// (files that cannot be read), "SlotN/Tour" (a tour in progress) with the value labels
// "Country", "Season/Value", "Stop/Value", "Stop/Spot", "Boards/Value", "Earnings/Value" and
// "Rank/Value" under it; "EraseHint" is shown in erase mode. A missing one is skipped.
//
// A slot's files are read for its card without opening it (SurfersManager::PeekSlot). A slot whose
// bit is set but that has no files at all was reserved for a new tour and left on the surfer screen
// by quitting: opening it goes back to the surfer screen. One whose files are there but cannot be
// read is shown as damaged and offers only erasing.

#include <array>
#include <string>
#include <vector>

#include "competition/surfers_manager.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kelpa {

class SaveSelect : public ComponentT<SaveSelect> {
 public:
  static constexpr int kSlotCount = 4;  // slots in the data
  static constexpr int kShownSlots = 3;

  enum class SlotState {
    Empty,     // bit clear
    Reserved,  // bit set, no files yet: a new tour waits for its surfer
    InUse,     // a tour in progress
    Damaged,   // bit set, files there but unreadable
  };

  std::vector<std::string> slotNames;  // caption of each slot, in slot order
  bool eraseMode = false;              // the delete marks are shown
  int savedSlots = 0;                  // bit n: slot n holds a tour (or is reserved for one)
  std::array<Ref<GameObject>, kSlotCount> delButtons;

  // Set-up at creation: delete marks, the fourth slot hidden, the mask, the reserve-board notice.
  void Awake() override;
  // Set-up at scene start: the captions from "SlotNames", each card's contents, erase mode off.
  void Start() override;

  void OnSlot1() { OnSlot(1); }
  void OnSlot2() { OnSlot(2); }
  void OnSlot3() { OnSlot(3); }
  void OnSlot4() { OnSlot(4); }
  void OnErase();
  void OnCheck1() { OnCheck(1); }
  void OnCheck2() { OnCheck(2); }
  void OnCheck3() { OnCheck(3); }
  void OnCheck4() { OnCheck(4); }
  void ShowX();
  void HideX();
  void LoadNext(const std::string& nextScene);
  void OnBack();

  // What slot slotNo (0-based) holds, as its card shows it.
  SlotState State(int slotNo) const { return states_[static_cast<size_t>(slotNo)]; }

  // The caption an erased slot N (1-based) shows: "SLOT" + N, no blank; and the first visit's
  // default name "SLOT " + N.
  static std::string ErasedCaption(int n);
  static std::string DefaultName(int n);
  // The reserve-board notice for n boards in a language ("en", "ja"); empty for none.
  static std::string PaidBoardsText(int n, const std::string& language);

 private:
  void OnSlot(int n);
  void OnCheck(int n);
  void ShowPaidBoards();
  void ReadSlot(int slotNo);
  void ShowCard(int slotNo);

  std::array<SlotState, kSlotCount> states_{};
  std::array<SlotFiles, kSlotCount> files_;
};

}  // namespace kelpa
