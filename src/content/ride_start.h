#pragma once
// A ride scene (or, in the tour, any scene) started straight from the command line (--scene with --mode): the
// game mode it is played in and, for the tour, the save slot it plays in. Runs before the scene loads, in the
// running engine.

#include <string>

namespace kelpa {

class GameContent;

// Sets Global::GameMode (and first-ride state). In the tour it opens slot 0 (SLOT1), or starts a
// new tour there as Kaito when the slot holds none; false with a message when slot 0 is damaged.
bool PrepareRideStart(GameContent& content, int gameMode, std::string* error);

}  // namespace kelpa
