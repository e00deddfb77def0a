// PlayerPhysic: the steps the set-up and the riding step call for the practice prompts, the
// maneuver line, the power gauge and the riding camera. The maneuvers themselves live in
// player_turns.cpp, player_aerials.cpp, player_stall_tube.cpp and player_spray.cpp.

#include "camera/cam_controller.h"
#include "platform/core/game_object.h"
#include "surfer/maneuver_line.h"
#include "surfer/player_physic.h"
#include "surfer/power_bar.h"

namespace kelpa {

// Filled by the prompts: the prompt chain after the direction prompt.
void PlayerPhysic::InstructionStep() {}

void PlayerPhysic::SetUpManeuverLine() {
  GameObject* lineObj = GameObject::Find("Line");
  maneuverLine = lineObj ? lineObj->GetComponent<ManeuverLine>() : nullptr;
  if (!maneuverLine) return;
  maneuverLine->maxHeight = waveHeightMax;
  maneuverLine->minHeight = waveHeightMin;
}

void PlayerPhysic::ResetManeuverLine() {
  if (maneuverLine) maneuverLine->ResetPosition();
}

void PlayerPhysic::SetUpPowerBar(float dulability) {
  GameObject* gauge = GameObject::Find("PowerGauge");
  powerBar = gauge ? gauge->GetComponent<PowerBar>() : nullptr;
  if (powerBar) powerBar->dulability = dulability;
}

// Filled by the camera: the riding camera on "Main Camera".
void PlayerPhysic::FindCamController() {
  if (GameObject* c = GameObject::Find("Main Camera")) camCon = c->GetComponent<CamController>();
}

CamView PlayerPhysic::CamState() const {
  CamView v;
  if (surferState == STATE_RIDE_AERIAL) {
    v.stage = CamView::Stage::Airborne;
  } else if (surferState >= STATE_RIDE_GRIP) {
    v.stage = CamView::Stage::Riding;
  } else if (surferState == STATE_TAKEOFF) {
    v.stage = CamView::Stage::TakingOff;
  }
  v.surferPos = surferPos;
  v.surferVel = surferVel;
  v.pullout = pullout;
  v.wipeout = wipeout;
  v.isWhiteWater = isWhiteWater;
  v.slash = slash;
  v.tube = tube;
  v.tubeTime = tubeTime;
  v.waveState = waveState;
  v.waveHeightMin = waveHeightMin;
  v.tubeLimitMax = tubeLimitMax;
  v.tubeLimitMin = tubeLimitMin;
  if (surfer && camFigure_.Get() != surfer) {
    camFigure_ = surfer;
    Transform* chest = surfer->transform.FindDescendant("chest");
    Transform* head = surfer->transform.FindDescendant("head");
    camChest_ = chest ? chest->gameObject() : nullptr;
    camHead_ = head ? head->gameObject() : nullptr;
  }
  const GameObject* chest = surfer ? camChest_.Get() : nullptr;
  const GameObject* head = surfer ? camHead_.Get() : nullptr;
  if (chest && head) {
    // The middles of the chest and the head, as the figure's bones carry them.
    v.hasFigure = true;
    v.chestPos = chest->transform.TransformPoint(Vec3(0, 0.14f, 0));
    v.headPos = head->transform.TransformPoint(Vec3(0, 0.12f, 0));
  }
  return v;
}

}  // namespace kelpa
