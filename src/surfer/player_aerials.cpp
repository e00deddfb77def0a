// PlayerPhysic: aerials. The launch picks the kind from the direction of travel, the board's
// attitude, the stance, the technic stat and how many aerials this ride already landed; each kind
// spins its own way in the air; the landing scores height and spin and may hurt the board.
// Every rotation here is applied on the world side: q = R * q.

#include <algorithm>
#include <cmath>
#include <string>

#include "input/input_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "surfer/player_physic.h"
#include "surfer/player_text.h"
#include "wave/wave_point.h"

namespace kelpa {
namespace {

const Vec3 kWorldUp{0, 1, 0};
const Vec3 kWorldRight{1, 0, 0};
const Vec3 kWorldForward{0, 0, 1};

constexpr float kOllieSpeed2 = 0.02f;  // faster than this, the ollie sets the speed
constexpr float kOllieSpeed = 0.14f;   // units per step
constexpr float kAlleyDot = 0.95f;     // board straight up the face at launch: an alley-oop
constexpr float kFastVerticalSpeed2 = 0.025f;
// y speed of a fourth air that becomes a superman: below the ollie's 0.14, which an air launched
// with A held never exceeds.
constexpr float kSupermanRise = 0.12f;
// y speed of a fourth alley-oop that becomes a rodeo or a sushi roll: an alley-oop leaves the face
// slowly, straight up it (0.03 to 0.09 per step in the rides), so a rise of 0.13 was never reached;
// from 0.05 the brisker two thirds of them.
constexpr float kRodeoRise = 0.05f;
constexpr float kLevelTolerance = 5;               // degrees from upright left alone in the air
constexpr float kLevelRate = 45;                   // degrees per second back toward upright
constexpr float kFakieFrom = 110, kFakieTo = 250;  // landing heading, exclusive: backwards
constexpr float kFakieWait = 0.7f;
constexpr float kHardLandingDrop = 0.3f;
constexpr float kMaxLandingDamage = 0.5f;
constexpr float kJustLandedDelay = 1;  // s, after a rodeo

// Degrees per second of a basic air steered into its spin. The rides' airs last 1.1 to 1.2 s and
// leave the face at 0.05 to 0.2 per step along it, so a rate of 300 |x| + 190 spun 245 degrees at
// best: never the 360 a judge calls. From 300 up, a long fast air goes all the way round.
float SteeredSpin(float velocityX) {
  return 300 * std::fabs(velocityX) + 300;
}

std::string VectorText(Vec3 v) {
  return "(" + player_text::Float(v.x) + ", " + player_text::Float(v.y) + ", " + player_text::Float(v.z) +
         ")";
}

}  // namespace

// ---------------------------------------------------------------- launch

void PlayerPhysic::LaunchAerial() {
  // The attitude that decides the kind is the one the board left the face with.
  const float d = GetDotPlayerAndUp();
  airState = AIRSTATE_NONE;
  if (InputManager::A()) {
    const Quat ollie = math::AngleAxis(ollieValue, kWorldRight);
    q = ollie * q;
    surferVel = ollie * surferVel;
    lastNormal = q * lastNormal;
    if (glm::dot(surferVel, surferVel) > kOllieSpeed2) surferVel = math::Normalized(surferVel) * kOllieSpeed;
  }
  surferState = STATE_RIDE_AERIAL;
  airState = AIRSTATE_TAILHIT;
  locZTarget = -0.6f;
  airHeight = airBase = surferPos.y;
  airRotation = 0;
  AnimBool("Aerial", true);
  StopSprayWithDelay();
  spinVal = 80 * std::fabs(surferVel.x) + 90;

  // A goofy surfer's frontside is a regular surfer's backside.
  const bool alley = d >= kAlleyDot;
  const bool frontside = (surferVel.x > 0) != isGoofy;
  if (surferVel.x > 0) {
    airState = alley ? AIRSTATE_ALLEY_FS : AIRSTATE_BASIC_FS;
  } else {
    airState = alley ? AIRSTATE_ALLEY_BS : AIRSTATE_BASIC_BS;
  }
  if (alley && frontside) {
    SetFSAlley();
  } else if (alley) {
    SetBSAlley();
  } else if (frontside) {
    SetFSAir();
  } else {
    SetBSAir();
  }
  if (wp) wp->BeginBreak(surferPos.x);
}

// The choosers: airTimes counts the aerials landed before this one, so 3 is the fourth.

void PlayerPhysic::SetFSAir() {
  Log::Info("fs air");
  if (airTimes == 3) {
    if (surferTechnic == 3) {
      AnimInt("Grab", 5);
    } else if (surferVel.y > kSupermanRise) {
      airState = AIRSTATE_SUPERMAN;
      spinVal = 100;
      AnimInt("Grab", 6);
    } else {
      AnimInt("Grab", 1);
      Log::Info("grab2");
    }
  } else if (airTimes == 2) {
    if (surferTechnic >= 4) {
      AnimInt("Grab", 4);
      Log::Info("melon");
    }
  } else {
    Log::Info("fs air v=" + VectorText(surferVel));
    const bool fastVertical =
        std::fabs(surferVel.x) < 0.8f * surferVel.y || glm::dot(surferVel, surferVel) > kFastVerticalSpeed2;
    if (fastVertical) {
      AnimInt("Grab", 1);
      Log::Info("grab1");
    } else {
      AnimInt("Grab", 0);
      Log::Info("no grab1");
    }
  }
}

void PlayerPhysic::SetBSAir() {
  Log::Info("bs air");
  if (airTimes == 3) {
    if (surferTechnic == 3) {
      airState = AIRSTATE_METHOD;
      spinVal = 100;
      AnimInt("Grab", 8);
    } else {
      AnimInt("Grab", 5);
    }
  } else if (airTimes == 2) {
    if (surferTechnic >= 4) AnimInt("Grab", 3);
  } else {
    Log::Info("bs air v=" + VectorText(surferVel));
    const bool fastVertical =
        std::fabs(surferVel.x) < 0.8f * surferVel.y || glm::dot(surferVel, surferVel) > kFastVerticalSpeed2;
    AnimInt("Grab", fastVertical ? 1 : 0);
  }
}

void PlayerPhysic::SetFSAlley() {
  Log::Info("fs alley");
  if (airTimes == 3) {
    if (surferTechnic == 5) {
      airState = AIRSTATE_KERRUPT_FS;
      spinVal = 180;
      AnimInt("Grab", 7);
    } else {
      airState = AIRSTATE_METHOD;
      spinVal = 70;
      AnimInt("Grab", 8);
    }
  } else if (airTimes == 2) {
    AnimInt("Grab", 3);
  } else if (airTimes % 2 != 0) {
    AnimInt("Grab", 1);
  } else {
    AnimInt("Grab", 2);
    Log::Info("fs alley grab2");
  }
}

void PlayerPhysic::SetBSAlley() {
  if (airTimes == 3) {
    if (surferTechnic == 3) {
      AnimInt("Grab", 2);
    } else if (surferVel.y > kRodeoRise) {
      spinVal = 120;
      if (surferTechnic == 4) {
        airState = AIRSTATE_RODEO_BS;
        AnimInt("Grab", 5);
      } else {
        airState = AIRSTATE_SUSHIROLL;
        AnimInt("Grab", 6);
      }
    } else {
      AnimInt("Grab", 1);
    }
  } else if (airTimes == 2) {
    AnimInt("Grab", surferTechnic == 3 ? 2 : 4);
  } else {
    AnimInt("Grab", airTimes % 2 != 0 ? 1 : 2);
  }
}

// ---------------------------------------------------------------- in the air

void PlayerPhysic::AirControl() {
  const float dt = Time::fixedDeltaTime();
  const float h = InputManager::DirH();
  const Vec3 up = BoardUp();
  const Vec3 right = BoardRight();
  const Vec3 forward = BoardForward();
  const float regularSign = isGoofy ? 1.0f : -1.0f;  // the rodeo and the sushi roll

  if (surferPos.z < tubeLimitMin) surferVel.z *= 0.95f;
  if (surferPos.y > airHeight && surferVel.y > 0) airHeight = surferPos.y;

  float pitchRate = 60;
  if (airState == AIRSTATE_KERRUPT_FS) {
    pitchRate = 30;
  } else if (airState == AIRSTATE_ALLEY_FS || airState == AIRSTATE_ALLEY_BS ||
             airState == AIRSTATE_RODEO_BS) {
    pitchRate = 0;
  }
  if (pitchRate != 0) q = math::AngleAxis(-pitchRate * dt, right) * q;

  switch (airState) {
    case AIRSTATE_BASIC_FS:
    case AIRSTATE_ALLEY_BS:
      // Steering into the spin of a basic air speeds it up.
      if (airState == AIRSTATE_BASIC_FS && h < 0) spinVal = SteeredSpin(surferVel.x);
      q = math::AngleAxis(-spinVal * dt, up) * q;
      break;
    case AIRSTATE_BASIC_BS:
    case AIRSTATE_ALLEY_FS:
      if (airState == AIRSTATE_BASIC_BS && h > 0) spinVal = SteeredSpin(surferVel.x);
      q = math::AngleAxis(spinVal * dt, up) * q;
      break;
    case AIRSTATE_RODEO_BS: {
      const Quat b = math::AngleAxis(regularSign * spinVal * dt, up);
      const Quat u = math::AngleAxis(regularSign * 0.9f * spinVal * dt, kWorldUp);
      const Quat w = math::AngleAxis(1.6f * spinVal * dt, kWorldRight);
      q = w * u * b * q;
      break;
    }
    case AIRSTATE_KERRUPT_FS:
      q = math::AngleAxis((isGoofy ? -1.0f : 1.0f) * spinVal * dt, up) * q;
      break;
    case AIRSTATE_SUSHIROLL: {
      const Quat u = math::AngleAxis(regularSign * 1.2f * spinVal * dt, kWorldUp);
      const Quat f = math::AngleAxis(regularSign * 0.5f * spinVal * dt, kWorldForward);
      q = f * u * q;
      break;
    }
    case AIRSTATE_SUPERMAN:
      q = math::AngleAxis(-spinVal * dt, up) * q;
      break;
    case AIRSTATE_METHOD: {
      const Quat b = math::AngleAxis(spinVal * dt, up);
      const Quat f = math::AngleAxis(-0.5f * spinVal * dt, forward);
      q = f * b * q;
      break;
    }
    default:
      break;
  }
  airRotation += spinVal * dt;

  if (math::Angle(up, kWorldUp) > kLevelTolerance) {
    q = math::AngleAxis(kLevelRate * dt, -glm::cross(kWorldUp, up)) * q;
  }
}

// ---------------------------------------------------------------- landing

float PlayerPhysic::AirTempScore(float airHeight, float airBase, float airRotation) {
  return 10 * (airHeight - airBase) + 0.1f * airRotation;
}

int PlayerPhysic::AirVariety(int airState, bool waveDirectionLeft) {
  // The launch names the kind by the sign of x, so the basic air along a left-running wave is the
  // backside one: the mirror of a right-running wave's frontside air.
  const int alongTheWave = waveDirectionLeft ? AIRSTATE_BASIC_BS : AIRSTATE_BASIC_FS;
  return airState == alongTheWave ? VARIETY_AERIAL : VARIETY_ALLEYOOP;
}

void PlayerPhysic::LandAerial() {
  if (!pullout) {
    surferVel += Vec3(0, 0, 0.01f);
    AnimBool("Aerial", false);
    const float heading = Heading();
    if (heading > kFakieFrom && heading < kFakieTo) {
      AnimBool("Reverse", true);
      fakie = true;
      locZ = locZTarget = -1;
      fakieWait = kFakieWait;
    } else {
      AnimBool("Reverse", false);
    }
    if (airState == AIRSTATE_RODEO_BS) {
      StartCoroutine(JustLandedDelay());
    } else {
      AnimTrigger("justLanded");
    }
    // A hard landing low on the face, not on the white water, hurts the board.
    const float drop = airHeight - surferPos.y;
    if (!isWhiteWater && airHeight > 0 && drop > kHardLandingDrop && surferPos.y < waveHeightMin) {
      const float tilt = math::Angle(BoardUp(), kWorldUp);
      float damage = std::min((180 - tilt) / 900 * (1 + 0.2f * drop), kMaxLandingDamage);
      if (waveState > 500) {
        damage *= 0.5f;
        if (waveState > 700) damage *= 0.8f;
      }
      AddBoardDamage(damage);
    }
    variety |= AirVariety(airState, waveDirectionLeft);
    if (surferPos.z >= pullOutZ) {
      tempScore = AirTempScore(airHeight, airBase, airRotation);
      const int points = static_cast<int>(std::floor(scoreMagAerial * tempScore));
      myScore += points;
      Scored(AirVariety(airState, waveDirectionLeft), points);
      lastMove.spin = airRotation;
      lastMove.reverse = fakie;
      Log::Warning("air tempscore=" + player_text::Float(tempScore) + " myscore=" + std::to_string(myScore));
    }
    airHeight = 0;
    airTimes += 1;
  }
  locZTarget = 0;
  Log::Info("justLanded");
  surferState = STATE_RIDE_GRIP;
}

Routine PlayerPhysic::JustLandedDelay() {
  co_await WaitForSeconds(kJustLandedDelay);
  if (surfer) AnimTrigger("justLanded");
}

}  // namespace kelpa
