// PlayerPhysic: the stall (B held without A) and the tube ride. The stall turns the surfer toward
// heading 0, slows it and, where the wave breaks, holds it in the barrel; the tube counts time and
// depth and scores the visit on the way out. The roof, riding too deep and the soup end the ride
// or hand the surfer to the carry-out.

#include <algorithm>
#include <cmath>
#include <string>

#include "input/input_manager.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/render/render_components.h"
#include "surfer/player_physic.h"
#include "surfer/player_text.h"

namespace kelpa {
namespace {

const Vec3 kWorldUp{0, 1, 0};
const Vec3 kWorldForward{0, 0, 1};

constexpr float kStallWait = 0.5f;                  // s the stall stays on after B is released
constexpr float kFacingFrom = 70, kFacingTo = 290;  // headings, inclusive: turn to face first
constexpr int kBarrelFrom = 300, kBarrelTo = 600;   // wave states: straight into the barrel
constexpr float kStallDragFromZ = 1.5f;

constexpr int kTubeFrom = 241, kTubeTo = 499;  // wave states of a standing tube
constexpr int kShallowTubeTo = 449;            // up to this the tube reaches tubeLimitMax
constexpr float kLongTube = 2;                 // s: scored by time and depth
constexpr float kLongTubeCredit = 1.5f;        // s not counted of a long tube ride
constexpr float kShortTube = 0.3f;             // s: shorter visits score nothing
constexpr int kTubeDepthBase = 175;

constexpr int kRoofFrom = 401;
constexpr int kSoupFrom = 450, kSoupMellowFrom = 900;
constexpr float kSoupTime = 2;  // s in the soup before the carry-out

bool FacingBack(float heading) {
  return heading >= kFacingFrom && heading <= kFacingTo;
}

}  // namespace

// ---------------------------------------------------------------- the stall

void PlayerPhysic::StallControll(Vec3 up) {
  const float dt = Time::fixedDeltaTime();
  if (InputManager::B() && !InputManager::A()) {
    if (stallState == STALLSTATE_RELEASE) stallState = STALLSTATE_STAY;
    stallWait = kStallWait;
  } else if (stallState != STALLSTATE_NONE) {
    stallState = STALLSTATE_RELEASE;
    AnimBool("Stall", false);
    AnimBool("Barrel", false);
  }
  if (stallWait <= 0) return;

  const float heading = Heading();
  if (FacingBack(heading)) {
    // Facing first: the stall itself waits until the surfer faces within 70 degrees of heading 0.
    if (heading < 180) {
      q = math::AngleAxis(-turnRadius * dt, up) * q;
      rollTarget = -30;
    } else {
      q = math::AngleAxis(turnRadius * dt, up) * q;
      rollTarget = 30;
    }
    return;
  }

  switch (stallState) {
    case STALLSTATE_NONE:
      surferState = STATE_RIDE_STALL;
      stallState = STALLSTATE_NOSEUP;
      pitchTarget = -35;
      locZTarget = -0.5f;
      if (waveState > kBarrelFrom && waveState <= kBarrelTo) {
        AnimBool("Barrel", true);
        PreStallTurn();
        pitchTarget = 0;
        stallState = STALLSTATE_STAY;
      } else {
        AnimBool("Barrel", false);
      }
      AnimBool("Stall", true);
      break;
    case STALLSTATE_NOSEUP:
      if (glm::dot(surferVel, surferVel) > 0.01f * waveSizeRatio) {
        surferVel = Slowed(surferVel, 0.6f * waveSizeRatio * dt);
      } else if (pitch == pitchTarget) {
        locZTarget = 0;
        stallState = STALLSTATE_STAY;
        AnimBool("Barrel", true);
        PreStallTurn();
      }
      break;
    case STALLSTATE_STAY:
      PreStallTurn();
      Log::Info("towardLeft=" + player_text::Bool(AnimBoolValue("TowardLeft")) +
                " barrel=" + player_text::Bool(AnimBoolValue("Barrel")) +
                " stall=" + player_text::Bool(AnimBoolValue("Stall")));
      KeepStall(up);
      break;
    case STALLSTATE_RELEASE:
      ReleaseStall(up);
      locZTarget = 0;
      break;
    default:
      break;
  }
}

void PlayerPhysic::PreStallTurn() {
  const Vec3 r = BoardRight();
  const bool towardLeft = r.z > 0 || (r.z == 0 && waveDirectionLeft);
  AnimBool("TowardLeft", towardLeft);
  AnimInt("TurnAction", towardLeft ? 2 : 1);
}

void PlayerPhysic::KeepStall(Vec3 up) {
  const float dt = Time::fixedDeltaTime();
  const float heading = Heading();
  const float h = InputManager::DirH();
  // Steering out counts only once the stall pose is in.
  const bool stallPose = surferAnim && surferAnim->GetCurrentAnimatorStateInfo(0).IsTag("stall");
  bool steeringOut = false;
  if (stallPose && ((heading < 180 && h < 0) || (heading > 180 && h > 0))) {
    Log::Info("angle.y=" + player_text::Float(heading) + " dirH=" + player_text::Float(h));
    AnimBool("Stall", false);
    steeringOut = true;
  } else {
    AnimBool("Stall", true);
  }
  pitchTarget = -5;

  const float turn = turnRadius * dt;
  if (heading < 3 || heading > 357) {
    q = math::AngleAxis(waveDirectionLeft ? -turn : turn, up) * q;
  } else if (steeringOut) {
    if (heading > 70 && heading < 180) {
      q = math::AngleAxis(-turn, up) * q;
    } else if (heading < 290) {
      q = math::AngleAxis(turn, up) * q;
    }
    rollTarget = heading < 180 ? -15.0f : 15.0f;
  } else {
    if (heading < 75) {
      q = math::AngleAxis(turn, up) * q;
    } else if (heading > 285) {
      q = math::AngleAxis(-turn, up) * q;
    }
    if (glm::dot(surferVel, surferVel) > 0.005f * waveSizeRatio) {
      surferVel = Slowed(surferVel, 0.15f * waveSizeRatio * dt);
    }
    rollTarget = heading < 180 ? -45.0f : 45.0f;
    surferVel = AdjustSideSlip(surferVel, kWorldUp, 0.1f);
  }
  // Held against the face: the stall sheds speed toward the beach and leans into the wave.
  surferVel = AdjustSideSlip(surferVel, kWorldForward, 0.2f);
  surferVel += Vec3(0, 0, -0.2f) * dt;
}

void PlayerPhysic::ReleaseStall(Vec3 /*up*/) {
  pitchTarget = 0;
  rollTarget = Heading() < 70 ? -15.0f : 15.0f;
  stallWait -= Time::fixedDeltaTime();
  if (stallWait >= 0) return;
  if (glm::dot(surferVel, surferVel) < 0.01f * waveSizeRatio) surferVel *= 1.1f;
  stallWait = 0;
  surferState = STATE_RIDE_GRIP;
  stallState = STALLSTATE_NONE;
  AnimBool("Barrel", false);
}

void PlayerPhysic::StallDrag() {
  if (surferPos.z > kStallDragFromZ) surferVel = Slowed(surferVel, 0.18f * Time::fixedDeltaTime());
}

// ---------------------------------------------------------------- the tube ride

void PlayerPhysic::TubeBookkeeping() {
  const float dt = Time::fixedDeltaTime();
  // landing is the previous step's contact.
  const bool inTube =
      waveState >= kTubeFrom && waveState <= kTubeTo && landing && !isWhiteWater &&
      ((waveState <= kShallowTubeTo && surferPos.z < tubeLimitMax) || surferPos.z < tubeLimitMin);
  if (inTube) {
    tube = std::max(tube, 1.0f);
    tubeTime += dt;
    tubeDepth = std::max(tubeDepth, waveState);
    if (ps) ps->emission.rateOverTime = MIN_SPRAY;
    return;
  }
  SprayControl();
  ScoreTubeVisit();
  tubeDepth = 0;
  tubeTime = 0;
  if (tube > 0) tube = surferPos.z > tubeLimitMax ? 0.0f : std::max(0.0f, tube - dt);
}

void PlayerPhysic::ScoreTubeVisit() {
  const float inside = tubeTime;
  if (tubeTime > kLongTube) {
    const int depth = tubeDepth > 500 ? tubeDepth - 500 : tubeDepth;
    tubeTime -= kLongTubeCredit;
    tempScore = tubeTime * tubeTime + 0.5f * static_cast<float>(depth - kTubeDepthBase);
    const int points = static_cast<int>(std::floor(scoreMagTuberide * tempScore));
    myScore += points;
    Scored(VARIETY_TUBE, points, inside);
    variety |= VARIETY_TUBE;
    Log::Warning("tuberide tempScore=" + player_text::Float(tempScore) +
                 " myscore=" + std::to_string(myScore));
  } else if (tubeTime > kShortTube) {
    const int points = static_cast<int>(std::floor(5 * tubeTime * scoreMagTuberide));
    myScore += points;
    Scored(VARIETY_TUBE, points, inside);
    Log::Warning("tuberide2 myscore=" + std::to_string(myScore));
  }
}

void PlayerPhysic::CheckTubeRoof() {
  if (waveState >= 501 || tube <= 0) return;
  if (waveState < kRoofFrom && waveState <= tubeDepthLimit) return;
  RaycastHit hit;
  if (Physics::Raycast(surferPos + 0.5f * kWorldForward, kWorldUp, 1, &hit)) {
    Log::Info("tube hit wipe out");
    WipeOut(false, "tuberoof");
  }
}

void PlayerPhysic::CheckSoupAndDepth() {
  const float dt = Time::fixedDeltaTime();
  // The soup clock runs on the surface at wave states 450..500 and from 900 on.
  bool soupClock = true;
  bool decided = false;
  if (waveState > tubeDepthLimit) {
    if (waveState > 500) {
      if (waveState < kSoupMellowFrom) {
        caughtBySoup = 0;
        soupClock = false;
      }
      decided = true;
    } else if (landing && !isWhiteWater && surferPos.z < tubeLimitMin) {
      // Too deep under the falling lip.
      WipeOut(false, "lip");
      soupClock = false;
      decided = true;
    }
  }
  if (!decided && (waveState < kSoupFrom || (waveState >= 501 && waveState < kSoupMellowFrom))) {
    caughtBySoup = 0;
    soupClock = false;
  }
  if (soupClock && landing) caughtBySoup += dt;
  if (caughtBySoup > kSoupTime || waveState < 0) {
    autoPullout = true;
    if (line) line->SetEnabled(false);
    AnimInt("TurnAction", 1);
    AnimBool("Stall", true);
    AnimBool("Barrel", true);
  }
}

void PlayerPhysic::CarryOut() {
  const float dt = Time::fixedDeltaTime();
  locYTarget = -1.5f;
  const float heading = Heading();
  if (heading >= 90 && heading < 270) {
    PullOut();
    pitchTarget = 30;
    locY -= 0.5f * dt;
  }
  if (heading < 90) {
    q = math::AngleAxis(turnRadius * dt, BoardUp()) * q;
    rollTarget = -60;
    AnimInt("TurnAction", 1);
  } else {
    q = math::AngleAxis(-turnRadius * dt, BoardUp()) * q;
    rollTarget = 60;
    AnimInt("TurnAction", 2);
  }
  surferVel += Vec3(0, 0, -0.005f * dt);
}

}  // namespace kelpa
