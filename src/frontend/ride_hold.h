#pragma once
// What the pause menu and the board panel hold while they are up over a ride: the simulation
// (MyBehaviour's switch: time scale 0, no steps, no frames of the ride's objects), the music with
// every playing effect, and the heat clock when the scene has one (an object tagged "Timer").
//
// And the scene fader's overlay, which is drawn over every widget: while a menu is up during a
// fade it is held clear. The fade's own routine writes its opacity at the end of every frame,
// even while the fade stands still, so the menu clears it again in each frame before it is drawn.

#include "platform/core/math.h"

namespace kelpa {

void HoldRide(bool held);

// A fade runs now. Asks only an existing fader, so asking leaves no idle one behind.
bool FadeRunning();
// The fader's overlay clear for this frame's drawing (nothing when no fade runs).
void ClearFadeOverlay();

}  // namespace kelpa
