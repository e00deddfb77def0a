// PlayerPhysic: the steps the ride calls at fixed points of its order for the maneuvers, the
// aerials, the stall and tube ride, the spray, the prompts, the maneuver line, the power gauge and
// the riding camera. Each is filled by the maneuvers; until then each does nothing, or only the
// state change the riding step needs to stay consistent (an aerial goes up and comes down).

#include "platform/core/animator.h"
#include "platform/render/render_components.h"
#include "surfer/player_physic.h"

namespace kelpa {

// Filled by the maneuvers: steering, fakie, balance, power turn, slash and turning.
void PlayerPhysic::TurnControll(Vec3 /*upDiff*/) {}

// Filled by the maneuvers: off-the-lip, re-entry and curving top turn.
void PlayerPhysic::CheckRipping() {}

// Filled by the maneuvers: the cutback.
void PlayerPhysic::CheckCutback() {}

// Filled by the maneuvers: the stall's state machine (called from TurnControll).
void PlayerPhysic::StallControll(Vec3 /*up*/) {}

// Filled by the maneuvers: the stall's drag.
void PlayerPhysic::StallDrag() {}

// Filled by the maneuvers: the ollie, the kind of aerial and its grab, BeginBreak. For now only the
// state change, so the board flies until it touches down again.
void PlayerPhysic::LaunchAerial() {
  airState = AIRSTATE_TAILHIT;
  surferState = STATE_RIDE_AERIAL;
  airHeight = airBase = surferPos.y;
  airRotation = 0;
  AnimBool("Aerial", true);
}

// Filled by the maneuvers: spins, pitch and levelling in the air.
void PlayerPhysic::AirControl() {}

// Filled by the maneuvers: fakie landing, damage and the aerial's score. For now only the state
// change back onto the face.
void PlayerPhysic::LandAerial() {
  AnimBool("Aerial", false);
  locZTarget = 0;
  surferState = STATE_RIDE_GRIP;
}

// Filled by the maneuvers: tube time and depth, the finished tube ride's score, and the spray.
void PlayerPhysic::TubeBookkeeping() {}

// Filled by the maneuvers: the spray's emission outside the tube.
void PlayerPhysic::SprayControl() {}

// Filled by the maneuvers: the tube roof wipe-out.
void PlayerPhysic::CheckTubeRoof() {}

// Filled by the maneuvers: the caught-by-soup clock and the too-deep wipe-out.
void PlayerPhysic::CheckSoupAndDepth() {}

// Filled by the maneuvers: the carry-out of the soup.
void PlayerPhysic::CarryOut() {}

// Filled by the maneuvers: the floater's score on the way back from the white water.
void PlayerPhysic::CheckFloater() {}

// Filled by the maneuvers: the prompt chain after the direction prompt.
void PlayerPhysic::InstructionStep() {}

Routine PlayerPhysic::StopEmittingWithDelay() {
  co_await WaitForSeconds(0.7f);
  if (!landing && ps) ps->Stop();
}

// Filled by the maneuvers: the trail's height limits (waveHeightMax, waveHeightMin).
void PlayerPhysic::SetUpManeuverLine() {}

// Filled by the maneuvers: a fresh trail behind the surfer at the take-off.
void PlayerPhysic::ResetManeuverLine() {}

// Filled by the maneuvers: the gauge on "PowerGauge" and its drain per use.
void PlayerPhysic::SetUpPowerBar(float /*dulability*/) {}

// Filled by the camera: the riding camera on "Main Camera".
void PlayerPhysic::FindCamController() {}

}  // namespace kelpa
