// PlayerPhysic: steering on the face and the maneuvers read from it: turns and hard turns, fakie,
// the power turn and the slash, the cutback, the off-the-lip, re-entry and curving top turn, and
// the floater. Points go into myScore as they are earned.

#include <algorithm>
#include <cmath>
#include <string>

#include "input/input_manager.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "sound/sound_manager.h"
#include "surfer/player_physic.h"
#include "surfer/player_text.h"
#include "surfer/power_bar.h"

namespace kelpa {
namespace {

const Vec3 kWorldUp{0, 1, 0};
const Vec3 kWorldRight{1, 0, 0};

// Turn rates, degrees per second.
constexpr float kRestTurnRadius = 100;
constexpr float kPowerTurnRadius = 295;
constexpr float kReleaseTurnRadius = 400;  // the tail lets go near the end of a hard turn
constexpr float kPowerTurnGrowth = 400;    // per second
constexpr float kTurnRadiusFall = 800;     // per second; half that with the nose up the face
constexpr float kSprayTurnRadius = 300;

constexpr float kHardTurnTame = 0.75f;  // s of tail release after a hard turn
constexpr float kHardTurnAngle = 45;    // board forward within this of world up: a hard turn
constexpr float kDeepHardTurnAngle = 30;
constexpr float kTameRelease = 0.2f;    // s left when the tail lets go
constexpr float kTotalTurnLimit = 190;  // degrees of one held power turn

constexpr float kSlash = 0.5f;  // s
constexpr float kFastSlash = 0.6f;
constexpr float kSlashGrip = 0.3f;  // s of a slash left while the rail still grips
constexpr float kFastSlashSpeed2 = 0.05f;
constexpr float kSlashMinSpeed2 = 0.035f;  // slower, a slash needs the white water
constexpr float kSlashUpright = 0.8f;      // figure up . world up below this
constexpr int kSlashMellowFrom = 600, kSlashMellowTo = 749;
constexpr int kSlashHollowTo = 200;  // from 100 - 10 * power, exclusive both sides

constexpr float kUpsideDown = -0.3f;  // figure up . world up below this: about to fall
// s upside down before the fall. A tenth of a second was less than a player's reaction to the
// figure tipping over (about a quarter of a second, and a press to let go): time to let go.
constexpr float kUpsideDownTime = 0.35f;
constexpr int kFlatWaterState = 9;

constexpr int kCutbackStartState = 80;  // under this the cutback may start, from it it scores
constexpr int kCutbackMellowFrom = 501, kCutbackMellowTo = 579;
constexpr float kCutbackMinTime = 1, kCutbackMaxTime = 3;  // s, exclusive

constexpr float kRipZone = 0.4f;    // top share of the wave where a rip is armed
constexpr float kRipArmDot = 0.2f;  // board up the face at least this
constexpr float kRipSteer = 0.5f;
constexpr float kRipDownDot = -0.7f;  // board down the face: the rip completes
constexpr float kRipTimeout = 1.5f;
constexpr float kRipBoostFrom = 25;
constexpr int kRipMaxWavePoints = 280;
constexpr int kBestRipMin = 50;
// A rip of at most this many points is a curving top turn. A rip that armed at all (10 points per
// unit of the arming angle, past 0.2) with the height and the wave state is worth far more than 1,
// so 1 would never be reached; 12 is about the softest tenth of the rips ridden at the spots.
constexpr float kCurvingTopTurnMax = 12;

constexpr float kFloaterTime = 1;  // s on white water with sideways speed

constexpr float kLipVolume = 1, kRipLipVolume = 0.8f, kTurnVolume = 1;
constexpr float kSoundFade = 0.5f;  // s

int Floor(float v) {
  return static_cast<int>(std::floor(v));
}

bool Between(float v, float lo, float hi) {
  return v > lo && v < hi;
}

}  // namespace

// ---------------------------------------------------------------- steering
//
// One step on the surface, in order: fakie and the spray, the stall, the hard turn's release,
// balance, the power turn (and the start of a slash), the held turn's total, the slash's end, and
// the turn itself. The board only rotates at full deflection of DirH; a partial one sets the pose,
// the lean and the grip of the rail.

void PlayerPhysic::TurnControll(Vec3 /*upDiff*/) {
  const float n = InputManager::DirH();
  SteerFakie();
  StallControll(BoardUp());
  ReleaseHardTurn();
  const float u = glm::dot(kWorldUp, FigureUp());
  Balance(u);
  PowerTurn(u);
  CountTurnAngle();
  EndSlash();
  if (stallWait <= 0) Turn(n);
}

void PlayerPhysic::SteerFakie() {
  if (glm::dot(BoardForward(), math::Normalized(surferVel)) < 0 && tame == 0) {
    fakie = true;
    pitchTarget = 10;
    StopSprayWithDelay();
    return;
  }
  fakie = false;
  const float speed2 = glm::dot(surferVel, surferVel);
  if (landing && (speed2 > 0.02f || tame > 0 || turnRadius > kSprayTurnRadius)) {
    PlaySpray();
  } else {
    StopSprayWithDelay();
  }
}

void PlayerPhysic::ReleaseHardTurn() {
  if (tame <= 0) return;
  tame -= Time::fixedDeltaTime();
  if (tame < kTameRelease && turnRadius < kReleaseTurnRadius) turnRadius = kReleaseTurnRadius;
  if (tame <= 0) {
    tame = 0;
    locZTarget = -0.5f;
  }
}

void PlayerPhysic::Balance(float u) {
  const float dt = Time::fixedDeltaTime();
  if (u < 0) {
    surferVel = Slowed(surferVel, 0.4f * dt);
    if (u < kUpsideDown) {
      // Power (or a turn in progress) lets a strong surfer hold on upside down a little longer.
      float tolerated = kUpsideDownTime;
      if (powerResponse || tame > 0 || slash > 0) {
        tolerated += surferPower == 5 ? 0.2f : surferPower == 4 ? 0.1f : 0.0f;
      }
      if (criticalTime > tolerated) WipeOut(false, "upsidedown");
      criticalTime += dt;
    } else {
      criticalTime = 0;
    }
  } else if (waveState <= kFlatWaterState) {
    surferVel = Slowed(surferVel, 0.1f * u * dt);
  }
}

void PlayerPhysic::PowerTurn(float u) {
  const float dt = Time::fixedDeltaTime();
  const bool held = InputManager::A();
  powerResponse = false;
  // Holding A drains the gauge even with no direction held.
  bool powerTurning = held && (powerResponse = UsePower()) && InputManager::DirH() != 0;
  if (tame != 0) powerTurning = true;
  if (!powerTurning) {
    pressingA = held;
    if ((tame == 0 && !landing) || glm::dot(surferVel, surferVel) < 0.01f) StopSprayWithDelay();
    if (turnRadius > kRestTurnRadius) {
      const float fall = BoardForward().y > 0 ? 0.5f * kTurnRadiusFall : kTurnRadiusFall;
      turnRadius = std::max(kRestTurnRadius, turnRadius - fall * dt);
    }
    return;
  }
  StartSlash(u);
  PlaySpray();
  if (tame == 0 && turnRadius < kPowerTurnRadius) {
    turnRadius = std::min(kPowerTurnRadius, turnRadius + kPowerTurnGrowth * dt);
  }
  if (!fakie && Between(Heading(), 90, 270)) surferVel = Slowed(surferVel, 0.15f * dt);
  pressingA = true;
}

// Only on the first step of a press, moving with the wave, on the breaking part of it.
void PlayerPhysic::StartSlash(float u) {
  const float speed2 = glm::dot(surferVel, surferVel);
  const bool mellow = waveState >= kSlashMellowFrom && waveState <= kSlashMellowTo;
  const bool hollow = Between(static_cast<float>(waveState), 100 - 10.0f * static_cast<float>(surferPower),
                              static_cast<float>(kSlashHollowTo));
  if (!MovingWithWave() || !(mellow || hollow) || slash != 0 || pressingA || u >= kSlashUpright) return;
  if (speed2 <= kSlashMinSpeed2 && !isWhiteWater) return;
  const float heading = Heading();
  const int turnAction = CurrentTurnAction();
  const float powerTerm = 0.1f * static_cast<float>(surferPower - 3);
  const bool fast = speed2 > kFastSlashSpeed2;
  if (Between(heading, 80, 120) && turnAction == 2) {
    locZTarget = -0.3f;
    if (!isGoofy && fast) {
      slash = kFastSlash;
      AnimInt("TurnAction", 7);
      surferVel = AdjustSideSlip(surferVel, kWorldRight, 0.1f + powerTerm);
    } else {
      slash = kSlash;
      AnimInt("TurnAction", 6);
      surferVel = AdjustSideSlip(surferVel, kWorldRight, 0.2f);
      surferVel = AdjustSideSlip(surferVel, kWorldUp, 0.2f + powerTerm);
    }
  } else if (Between(heading, 240, 280) && turnAction == 1) {
    locZTarget = -0.3f;
    if (isGoofy && fast) {
      slash = kFastSlash;
      AnimInt("TurnAction", 7);
      surferVel = AdjustSideSlip(surferVel, kWorldRight, 0.1f);
    } else {
      slash = kSlash;
      AnimInt("TurnAction", 5);
      surferVel = AdjustSideSlip(surferVel, kWorldRight, 0.2f);
      surferVel = AdjustSideSlip(surferVel, kWorldUp, 0.2f);
    }
  } else {
    return;
  }
  PlaySE(SoundManager::SE_LIP, kLipVolume);
}

void PlayerPhysic::CountTurnAngle() {
  if (!InputManager::A()) {
    totalTurnAngle = 0;
    return;
  }
  const float n = InputManager::DirH();
  const float step = turnRadius * Time::fixedDeltaTime();
  if (n == 1) {
    totalTurnAngle += step;
  } else if (n == -1) {
    totalTurnAngle -= step;
  }
  if (std::fabs(totalTurnAngle) > kTotalTurnLimit) turnRadius = kRestTurnRadius;
}

void PlayerPhysic::EndSlash() {
  if (slash <= 0) return;
  const float dt = Time::fixedDeltaTime();
  slash -= dt;
  // Ends at zero too: a slash that lands exactly on 0 would otherwise go unscored.
  if (slash > 0) return;
  slash = 0;
  variety |= VARIETY_SLASHBACK;
  const int points = Floor(std::fabs(surferVel.x) * 50 * scoreMagRipping);
  myScore += points;
  Scored(VARIETY_SLASHBACK, points);
  Log::Info("slash myscore=" + std::to_string(myScore));
  surferVel.y -= 0.01f * dt;
}

void PlayerPhysic::Turn(float n) {
  const float dt = Time::fixedDeltaTime();
  const float a = math::Angle(kWorldUp, BoardForward());
  if (n != 0) {
    const bool right = n > 0;
    const int pose = right ? 1 : 2;
    const float side = right ? 1.0f : -1.0f;
    if (n == side) RotateAbout(BoardUp(), side * turnRadius * dt);
    if (!fakie && (slash > kSlashGrip || slash == 0)) surferVel = AdjustSideSlip(surferVel, BoardRight(), 1);
    pitchTarget = -10;
    rollTarget = -side * (offTheLipTime > 0 ? 20.0f : 45.0f);
    if (turnPose == pose) return;
    if (a < kHardTurnAngle) {
      AnimInt("TurnAction", right ? 3 : 4);
      tame = kHardTurnTame;
      if (a < kDeepHardTurnAngle) locZTarget = -0.5f;
    } else {
      AnimInt("TurnAction", pose);
    }
    turnPose = pose;
    return;
  }
  rollTarget = 0;
  const float heading = Heading();
  if (isWhiteWater) {
    if (lastWhiteWater && surferVel.y < 0) StandUpright();
    // The white water turns the board back along the wave, slowly.
    if (Between(heading, 2, 135)) {
      RotateAbout(BoardUp(), -0.3f * turnRadius * dt);
    } else if (heading >= 225 && heading < 358) {
      RotateAbout(BoardUp(), 0.3f * turnRadius * dt);
    }
    if (!fakie) surferVel = AdjustSideSlip(surferVel, BoardRight(), 0.9f);
    if (turnPose != 0 && (roll == 0 || a > 90)) {
      AnimInt("TurnAction", 0);
      turnPose = 0;
    }
    StopSpray();
    return;
  }
  pitchTarget = -10;
  const float k = fakie ? 0.5f : 1.0f;
  if (Between(heading, 2, 180)) {
    RotateAbout(BoardUp(), -k * turnRadius * dt);
  } else if (heading >= 180 && heading < 358) {
    RotateAbout(BoardUp(), k * turnRadius * dt);
  }
  if (!fakie) surferVel = AdjustSideSlip(surferVel, BoardRight(), 0.95f);
  if (turnPose != 0 && !(roll != 0 && a <= 90)) {
    AnimInt("TurnAction", 0);
    turnPose = 0;
  }
}

// ---------------------------------------------------------------- cutback

bool PlayerPhysic::CutbackScores(int waveState, float cutbackTime) {
  return waveState >= kCutbackStartState && cutbackTime > kCutbackMinTime && cutbackTime < kCutbackMaxTime;
}

float PlayerPhysic::CutbackTempScore(float startHeight, float drop, float y, float cutbackTime,
                                     int waveState) {
  const int w = waveState > 500 ? waveState - 500 : waveState;
  return 2 * (startHeight - drop + y) + 10 * (kCutbackMaxTime - cutbackTime) +
         0.07f * static_cast<float>(std::min(w, 200));
}

void PlayerPhysic::CheckCutback() {
  const float h = InputManager::DirH();
  if (cutbackStartHeight == 0) {
    const bool breaking =
        waveState < kCutbackStartState || (waveState >= kCutbackMellowFrom && waveState <= kCutbackMellowTo);
    const bool steersBack = waveDirectionLeft ? (h > 0 && surferVel.x < 0) : (h < 0 && surferVel.x > 0);
    if (breaking && offTheLipStartAngle == 0 && steersBack) {
      if (cutbackTime == 0) PlaySE(SoundManager::SE_TURN, kTurnVolume);
      cutbackStartHeight = cutbackDrop = surferPos.y;
      cutbackTime = 0;
    }
    return;
  }
  cutbackTime += Time::fixedDeltaTime();
  cutbackDrop = std::min(cutbackDrop, surferPos.y);
  const bool steersWith = waveDirectionLeft ? h < 0 : h > 0;
  if (!steersWith) return;
  FadeSE(SoundManager::SE_TURN);
  if (CutbackScores(waveState, cutbackTime)) {
    variety |= VARIETY_CUTBACK;
    tempScore = CutbackTempScore(cutbackStartHeight, cutbackDrop, surferPos.y, cutbackTime, waveState);
    myScore += Floor(tempScore);
    Scored(VARIETY_CUTBACK, Floor(tempScore));
    Log::Info("cutback=" + player_text::Float(tempScore) + " myScore=" + std::to_string(myScore));
    if (offTheLipStartAngle > 0) offTheLipStartAngle = 0;
  }
  cutbackStartHeight = 0;
  cutbackTime = 0;
}

// ---------------------------------------------------------------- off-the-lip

int PlayerPhysic::RipWaveStatePoints(int waveState, bool inTube) {
  int w;
  if (waveState < 500) {
    w = waveState + (inTube ? 100 : 50);
  } else {
    w = waveState > 700 ? 30 : waveState - 500;
  }
  return std::min(w, kRipMaxWavePoints);
}

float PlayerPhysic::RipBoost(float p) {
  return p > kRipBoostFrom ? p + 5 * (p - kRipBoostFrom) : p;
}

void PlayerPhysic::CheckRipping() {
  const float h = InputManager::DirH();
  if (offTheLipStartAngle <= 0) {
    const float d = GetDotPlayerAndUp();
    const bool steersBack = waveDirectionLeft ? h > kRipSteer : h < -kRipSteer;
    if (waveHeightMax - surferPos.y < kRipZone * waveHeightMax && d > kRipArmDot && steersBack) {
      offTheLipTime = 0;
      offTheLipStartAngle = d;
      PlaySE(SoundManager::SE_LIP, kRipLipVolume);
    }
    return;
  }
  if (tame != 0) return;
  offTheLipTime += Time::fixedDeltaTime();
  if (offTheLipTime > kRipTimeout) {
    offTheLipStartAngle = 0;
    return;
  }
  if (BoardForward().y >= 0) return;
  FadeSE(SoundManager::SE_LIP);
  if (GetDotPlayerAndUp() < kRipDownDot) CompleteRip();
}

int PlayerPhysic::RipKind(float p, bool against) {
  if (p <= kCurvingTopTurnMax) return VARIETY_CURVINGTOPTURN;
  return against ? VARIETY_REENTRY : VARIETY_OFFTHELIP;
}

void PlayerPhysic::CompleteRip() {
  const float v = 10 * offTheLipStartAngle + (0.5f - offTheLipTime) + 4 * surferPos.y;
  const int w = RipWaveStatePoints(waveState, tube != 0);
  const float p = RipBoost(v + 0.05f * static_cast<float>(w));
  const bool against = waveDirectionLeft ? surferVel.x > 0 : surferVel.x < 0;
  const int kind = RipKind(p, against);
  variety |= kind;
  if (kind == VARIETY_REENTRY) {
    tempScore = 0.5f * p;
    Log::Info("reentry " + player_text::Float(tempScore));
    StopSprayWithDelay();
  } else if (kind == VARIETY_OFFTHELIP) {
    tempScore = p;
    SetBestRipScore(Floor(p));
    StopSprayWithDelay();
  } else {
    tempScore = 0.5f * p;
    Log::Info("curvingtopturn " + player_text::Float(tempScore));
  }
  myScore += Floor(scoreMagRipping * tempScore);
  Scored(kind, Floor(scoreMagRipping * tempScore));
  Log::Info("waveStatePoint=" + std::to_string(w) + " tempScore*mag=" +
            player_text::Float(scoreMagRipping * tempScore) + " myScore=" + std::to_string(myScore));
  offTheLipStartAngle = 0;
  offTheLipTime = 0;
  cutbackStartHeight = 0;
}

void PlayerPhysic::SetBestRipScore(int score) {
  if (score < kBestRipMin) return;
  if (score > best3rip[0]) {
    best3rip[2] = best3rip[1];
    best3rip[1] = best3rip[0];
    best3rip[0] = score;
  } else if (score > best3rip[1]) {
    best3rip[2] = best3rip[1];
    best3rip[1] = score;
  } else if (score > best3rip[2]) {
    best3rip[2] = score;
  }
}

void PlayerPhysic::Scored(int kind, int points, float seconds) {
  const double now = Time::timeAsDouble();
  const bool goesOn =
      movesScored > 0 && lastMove.kind == kind && now - lastMove.at <= 2 * Time::fixedDeltaTime();
  if (goesOn) {
    lastMove.points += points;
  } else {
    lastMove = ScoredMove{.kind = kind, .points = points, .airState = airState, .seconds = seconds};
  }
  lastMove.at = now;
  ++movesScored;
}

// ---------------------------------------------------------------- floater

void PlayerPhysic::CheckFloater() {
  if (whiteWaterTime <= kFloaterTime) return;
  variety |= VARIETY_FLOATER;
  const int points = Floor(scoreMagFloater * 5 * whiteWaterTime);
  myScore += points;
  Scored(VARIETY_FLOATER, points);
  Log::Info("floater myscore=" + std::to_string(myScore));
}

// ---------------------------------------------------------------- shared by the maneuvers

Vec3 PlayerPhysic::Slowed(Vec3 v, float loss) {
  const float length = glm::length(v);
  if (length == 0) return v;
  return v * (std::max(0.0f, length - loss) / length);
}

bool PlayerPhysic::UsePower() {
  return powerBar ? powerBar->UsePower() : true;
}

bool PlayerPhysic::MovingWithWave() const {
  return waveDirectionLeft ? surferVel.x < 0 : surferVel.x > 0;
}

Vec3 PlayerPhysic::FigureUp() const {
  return surfer ? surfer->transform.Up() : BoardUp();
}

int PlayerPhysic::CurrentTurnAction() const {
  return surferAnim ? surferAnim->GetInteger("TurnAction") : 0;
}

bool PlayerPhysic::AnimBoolValue(const char* name) const {
  return surferAnim && surferAnim->GetBool(name);
}

void PlayerPhysic::PlaySE(int index, float vol) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(index, vol);
}

void PlayerPhysic::FadeSE(int index) {
  if (SoundManager* sound = SoundManager::Instance()) sound->SetSEVol(index, 0, kSoundFade);
}

void PlayerPhysic::RotateAbout(Vec3 axis, float degrees) {
  q = math::AngleAxis(degrees, axis) * q;
}

}  // namespace kelpa
