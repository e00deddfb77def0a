#pragma once
#include <memory>

namespace kelpa {

class GameContent;

// The save-slot screen "SaveSlots": the slot cards "Slot1".."Slot4" (the fourth hidden by the
// screen) with their captions, delete marks and what each slot holds, "Erase", the reserve-board
// notices "PaidBoards" and "PaidBoardsJP" and "BtnBack", driven by a SaveSelect component.
void BuildSaveSlotsScene(GameContent& content);
void RegisterSaveSlotsScene(const std::shared_ptr<GameContent>& content);

}  // namespace kelpa
