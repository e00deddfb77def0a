#pragma once
// The board part of a break on screen, called by the surfer after ResetDamage: the broken-board
// model shows, its halves "surfboard_front" and "surfboard_rear" leave their parent so they drift
// apart as free bodies, and the intact board hides.

#include "platform/core/game_object.h"

namespace kelpa {

// brokenBoard: the figure's broken-board model holding the two halves; surfboard: the board ridden.
// Either may be null (a figure without one). Returns true when the board panel should open now:
// the world tour with no board left, where an advert can earn a reserve board.
bool BreakBoard(GameObject* brokenBoard, GameObject* surfboard);

}  // namespace kelpa
