// PlayerPhysic: the wave's push and the riding step over the wave's collision mesh.

#include <algorithm>
#include <cmath>

#include "competition/board_damage.h"
#include "frame/global.h"
#include "input/input_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "surfer/player_physic.h"

namespace kelpa {
namespace {

const Vec3 kWorldUp{0, 1, 0};
const Vec3 kWorldForward{0, 0, 1};
constexpr float kSurfaceGap = 0.05f;    // the board rides this far above the surface
constexpr float kRayLift = 0.1f;        // travel rays start this far above the surfer
constexpr float kRayDip = 0.2f;         // and lean this much down, so a board on the face finds it
constexpr float kTouchDownLift = 0.5f;  // the touch-down probe starts this far up the board
constexpr float kTouchDownReach = 0.7f;
constexpr float kFlightShare = 0.8f;  // holding A shortens each airborne step
constexpr float kSpeedCap = 0.3f;     // units per step on the surface
constexpr float kSideSpeed = 0.02f;   // sideways speed that counts as riding the white water
constexpr float kFloaterBoost = 1.01f;
constexpr float kFlippedBoard = -0.75f;  // board up along world forward below this: flipped
// s of a climb with the board upside down before the fall: a player's reaction to let go.
constexpr float kClimbFlippedTime = 0.35f;
constexpr float kLevelBoard = 5;         // degrees: nearly level in flat water
constexpr float kFlatWaterDecay = 1.5f;  // z toward 0, per second
constexpr float kFlatWaterDrag = 0.1f;   // units per step lost per second
constexpr float kProbeStall = 5;         // surface probe lengths
constexpr float kProbeRide = 3;
constexpr int kDeepStall = 301;       // from this wave state a stalling board follows loosely
constexpr int kMaxContactPasses = 8;  // a guard: each pass consumes the distance to its hit

// `v` with its length changed by `delta` (negative shrinks it).
Vec3 Lengthened(Vec3 v, float delta) {
  return math::Normalized(v) * (glm::length(v) + delta);
}

}  // namespace

// ---------------------------------------------------------------- the wave's push

void PlayerPhysic::AddWaveForce() {
  const float dt = Time::fixedDeltaTime();
  Vec3 push = waveVelocity * dt;
  float length = glm::length(push);
  if (stallState != STALLSTATE_NONE || !landing) {
    // In the air or stalling, no contact: the wave carries a share of its push.
    float k = 0.7f;
    if (stallState == STALLSTATE_NONE) {
      k = 0.5f;
    } else if (stallState == STALLSTATE_RELEASE) {
      k = 0.3f;
    }
    surferPos += push * k;
    return;
  }
  const Vec3 origin = surferPos;
  for (int pass = 0; length > 0 && pass < kMaxContactPasses; ++pass) {
    RaycastHit hit;
    if (!Physics::Raycast(origin, push, length, &hit)) {
      surferPos += math::Normalized(push) * length;
      break;
    }
    const float d = glm::length(origin - hit.point);
    push = MakeSlide(push, hit.normal);
    surferPos = hit.point + kSurfaceGap * hit.normal;
    length -= d;
  }
}

// ---------------------------------------------------------------- the riding step

// The riding step, in order: prompts, gravity, travel over the surface, the surface's kind, the
// tube's roof, then riding on the surface or flying, and the figure's pose.
void PlayerPhysic::SurferPhysic() {
  const float dt = Time::fixedDeltaTime();
  // Practice prompts at Snapper Rocks.
  if (Global::spotNo == 0 && (Global::practice >= 1 || Global::showPractice != 0)) InstructionStep();
  surferVel += g * dt * dt;
  int contactTriangle = -1;
  const bool contact = TravelOverSurface(&contactTriangle);
  if (contact) ApplySurfaceKind(contactTriangle);
  if (!wipeout) CheckTubeRoof();
  if (landing) {
    RideOnSurface();
  } else {
    RideInAir();
  }
  SurferLocalTransformManipulation();
  if (trail) trail->transform.SetLocalEulerAngles(Vec3(90, roll, 0));
}

bool PlayerPhysic::TravelOverSurface(int* contactTriangle) {
  landing = false;
  bool contact = false;
  float length = glm::length(surferVel);
  for (int pass = 0; length > 0 && pass < kMaxContactPasses; ++pass) {
    RaycastHit hit;
    if (!Physics::Raycast(surferPos + kRayLift * kWorldUp, surferVel - kRayDip * kWorldUp, length, &hit)) {
      surferPos += math::Normalized(surferVel) * length * (InputManager::A() ? kFlightShare : 1.0f);
      if (landing) break;
      const Vec3 up = BoardUp();
      RaycastHit below;
      if (Physics::Raycast(surferPos + kTouchDownLift * up, -up, kTouchDownReach, &below)) {
        surferPos = below.point + kSurfaceGap * math::Normalized(below.normal);
        landing = true;
        contact = true;
        *contactTriangle = below.triangleIndex;
      }
      break;
    }
    contact = true;
    *contactTriangle = hit.triangleIndex;
    const Vec3 n = math::Normalized(hit.normal);
    const float d = glm::length(surferPos - hit.point);
    surferVel = MakeSlide(surferVel, n);
    length -= d;
    q = TurnedToward(n);
    surferPos = hit.point + kSurfaceGap * n;
    landing = true;
    lastNormal = n;
  }
  return contact;
}

void PlayerPhysic::ApplySurfaceKind(int contactTriangle) {
  if (checkMaterialIndex(contactTriangle) == SUBMESH_WHITE_WATER) {
    isWhiteWater = true;
    if (std::fabs(surferVel.x) > kSideSpeed) whiteWaterTime += Time::fixedDeltaTime();
    if (!autoPullout) locYTarget = -0.05f;
    return;
  }
  if (!autoPullout) {
    locYTarget = -0.03f;
    locZTarget = 0;
  }
  if (isWhiteWater) {
    // Back on the face from the white water.
    CheckFloater();
    whiteWaterTime = 0;
    if (landing) surferVel *= kFloaterBoost;
  }
  isWhiteWater = false;
}

void PlayerPhysic::RideOnSurface() {
  const float dt = Time::fixedDeltaTime();
  const Vec3 frontLeft = q * frontLeftPos;
  const Vec3 frontRight = q * frontRightPos;
  const Vec3 up = BoardUp();
  const float tilt = math::Angle(up, kWorldUp);
  // Flipped over toward the beach outside the barrel's collapse.
  if (glm::dot(up, kWorldForward) < kFlippedBoard && waveState < 500) WipeOut(false, "flipped");
  // A fakie ride ends when its wait runs out.
  if (fakieWait > 0) {
    fakieWait -= dt;
    if (fakieWait <= 0) {
      fakieWait = 0;
      AnimBool("Reverse", false);
    }
  }
  // Touch-down. A drop onto the face (not the white water, not over the back) hits the board.
  if (surferState == STATE_RIDE_DROP) {
    if (!isWhiteWater && surferPos.z > pullOutZ) AddBoardDamage(std::min((180 - tilt) / 7200, 0.3f));
    surferState = STATE_RIDE_GRIP;
  } else if (surferState == STATE_RIDE_AERIAL) {
    LandAerial();
  }
  AlignToSurface(frontLeft, frontRight, up);
  CheckRipping();
  CheckCutback();
  // Steering, unless the ride is ending or the board still climbs out of an aerial.
  if (landing && !pullout && !autoPullout && (surferState != STATE_RIDE_AERIAL || surferVel.y <= 0)) {
    TurnControll(up);
  }
  // The board's pitch: carried out of the barrel, or nose down (nose up riding fakie).
  if (autoPullout) {
    CarryOut();
  } else if (surferState != STATE_RIDE_STALL) {
    pitchTarget = tame > 0 ? -15.0f : -10.0f;
    if (fakie) pitchTarget = -pitchTarget;
  }
  // Flat water in front of the wave slows the board and brings it back toward the wave.
  if (surferState == STATE_RIDE_STALL) {
    StallDrag();
  } else if (tilt < kLevelBoard && surferPos.z > tubeLimitMax + 1) {
    surferPos.z = surferPos.z - kFlatWaterDecay * surferPos.z * dt;
    surferVel = Lengthened(surferVel, -kFlatWaterDrag * dt);
    if (surferPos.y < 0.1f) isWhiteWater = false;
  }
  // Climbing slowly with the board upside down throws the surfer off (a faster board gets away), once
  // it has lasted longer than a player needs to see it and let go.
  if (surferVel.y > 0 && glm::dot(up, kWorldUp) < -(glm::length(surferVel) + 0.75f)) {
    climbFlippedTime += dt;
    if (climbFlippedTime > kClimbFlippedTime) WipeOut(false, "climbflipped");
  } else {
    climbFlippedTime = 0;
  }
  // A figure rolled past 90 degrees loses speed.
  if (surfer) {
    const float z = surfer->transform.EulerAngles().z;
    if (z > 90 && z < 270) surferVel = Lengthened(surferVel, -(90 - std::fabs(180 - z)) * 0.001f * dt);
  }
  CheckSoupAndDepth();
  // The speed cap.
  if (glm::dot(surferVel, surferVel) > kSpeedCap * kSpeedCap)
    surferVel = math::Normalized(surferVel) * kSpeedCap;
  // A broken board ends the ride.
  if (Global::boardDamage >= 1) WipeOut(true, "broken");
}

void PlayerPhysic::AlignToSurface(const Vec3& frontLeft, const Vec3& frontRight, const Vec3& up) {
  auto halfwayToLastNormal = [this] { q = math::Slerp(q, TurnedToward(lastNormal), 0.5f); };
  if (isWhiteWater) {
    // Onto the white water: half a turn to the face's last normal; on it, the board holds still.
    if (!lastWhiteWater) halfwayToLastNormal();
  } else if (lastWhiteWater) {
    halfwayToLastNormal();
  } else {
    const bool stalling = surferState == STATE_RIDE_STALL;
    if (stalling || tame == 0) {
      const float reach = stalling ? kProbeStall : kProbeRide;
      RaycastHit left, right;
      if (!Physics::Raycast(surferPos + frontLeft, -up, reach, &left) ||
          !Physics::Raycast(surferPos + frontRight, -up, reach, &right)) {
        halfwayToLastNormal();
      } else {
        const Vec3 n = CreatePolygonNormal(surferPos, right.point, left.point);
        if (stalling && waveState >= kDeepStall) {
          q = math::Slerp(q, TurnedToward(n), 0.7f);
        } else {
          q = TurnedToward(n);
        }
      }
    }
  }
  lastWhiteWater = isWhiteWater;
}

void PlayerPhysic::RideInAir() {
  // In the air the figure straightens out.
  rollTarget = 0;
  pitchTarget = 0;
  // A gripping board leaving the face fast enough flies; slower, it is held to the face.
  if (surferState == STATE_RIDE_GRIP) {
    if (surferVel.y > 0.02f && cutbackTime == 0) {
      LaunchAerial();
    } else if (surferVel.y > 0) {
      surferVel.y = 0;
    }
  }
  // No power turn or cutback carries on through the air.
  tame = 0;
  cutbackTime = 0;
  // Off the face without an aerial the board drops; in an aerial the air control steers it.
  if (surferState != STATE_RIDE_AERIAL) {
    if (surferVel.y < 0) {
      surferState = STATE_RIDE_DROP;
      AnimBool("Reverse", false);
      AnimTrigger("justLanded");
    }
  } else {
    AirControl();
  }
}

// ---------------------------------------------------------------- board helpers

float PlayerPhysic::GetDotPlayerAndUp() const {
  const Vec3 f = BoardForward();
  return math::Normalized(Vec3(f.x, f.y, 0)).y;
}

void PlayerPhysic::StandUpright() {
  const float dt = Time::fixedDeltaTime();
  const float a = math::Angle(BoardUp(), kWorldUp);
  q = math::AngleAxis(std::min(a, 20 * dt), BoardRight()) * q;
}

}  // namespace kelpa
