#include "app/bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/spot_config.h"
#include "frame/global.h"
#include "input/input_manager.h"
#include "input/input_recorder.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/ui/ui_button.h"
#include "surfer/player_physic.h"
#include "wave/wave_point.h"

namespace kelpa {
namespace {

constexpr float kPressSpeed = 0.17f;    // paddle speed one stroke adds
constexpr float kStrokeMargin = 0.02f;  // the decay between the strokes and the last one
// The board must point down the face by more than the take-off's 25 degrees, and far from the
// 60 that throw the surfer off; the last stroke goes in between.
constexpr float kReadyTilt = 27;
constexpr float kLateTilt = 52;

// Headings in the wave's own terms: 0 straight down the face, 90 along the wave the way it
// breaks, 180 up the face, 270 back toward the break.
constexpr float kFastLine = 62;    // near the break: down the line
constexpr float kTrimLine = 82;    // in the pocket
constexpr float kSlowLine = 108;   // on the shoulder: up the face, trading speed for height
constexpr float kHeightGain = 30;  // degrees of heading per unit the surfer is off its line
constexpr float kLowestLine = 25;
constexpr float kHighestLine = 125;
constexpr float kHeadingSlack = 7;  // within this the rail holds the heading
// The line across the face, as a share of the face's height; above the higher share, or behind
// the crest line (z below kCrestZ), the surfer heads straight back down.
constexpr float kLineHeight = 0.38f;
constexpr float kHighOnFace = 0.7f;
constexpr float kCrestZ = 0;
// Pocket: the distance ahead of the breaking part (lip thrown, state 150 and on) to ride at.
constexpr float kBreakingState = 150;
constexpr float kCloseToBreak = 6;
constexpr float kFarFromBreak = 11;
// DirH held inside (0, 1): the board keeps its heading on the rail without turning.
constexpr float kHoldLow = 0.3f;
constexpr float kHoldHigh = 0.6f;

const Vec3 kUp{0, 1, 0};

bool IsRideScene(const std::string& scene) {
  return SpotConfigs::ForScene(scene) != nullptr;
}

std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", s);
  return buf;
}

UIButton* ButtonNamed(const char* name) {
  GameObject* obj = GameObject::Find(name);
  return obj ? obj->GetComponent<UIButton>() : nullptr;
}

}  // namespace

RideBot::RideBot(const Session& session, uint64_t seed) : session_(session), seed_(seed) {}

void RideBot::PrepareRun(const std::string& startScene, bool bot) {
  if (bot && IsRideScene(startScene)) Global::GameMode = Global::GAMEMODE_FREE;
}

void RideBot::OnSceneLoaded() {
  pp_ = nullptr;
  wp_ = nullptr;
  found_ = false;
  reported_ = false;
  stoodUp_ = false;
  a_ = b_ = left_ = right_ = Finger{};
  stalling_ = false;
}

void RideBot::PollEvents() {
  if (!FindRide()) return;
  WatchRide();
  // A replay drives the ride; the bot keeps its hands off (its presses would be dropped anyway).
  if (!session_.bot || InputRecorder::IsReplaying()) {
    LetGo();
    return;
  }
  Drive();
}

bool RideBot::FindRide() {
  if (found_) return pp_ && wp_;
  found_ = true;
  GameObject* player = GameObject::Find("Player");
  GameObject* point = GameObject::Find("WavePoint");
  pp_ = player ? player->GetComponent<PlayerPhysic>() : nullptr;
  wp_ = point ? point->GetComponent<WavePoint>() : nullptr;
  if (!pp_ || !wp_) return false;
  ++wave_;
  return true;
}

void RideBot::WatchRide() {
  const PlayerPhysic& pp = *pp_.Get();
  // A failed take-off leaves the surfer in the paddle state; any other state is standing.
  if (!stoodUp_ && pp.surferState != PlayerPhysic::STATE_PADDLE) {
    stoodUp_ = true;
    takeOffTime_ = Time::timeAsDouble();
  }
  if (reported_ || !(pp.pullout || pp.wipeout)) return;
  reported_ = true;
  const double seconds = stoodUp_ ? Time::timeAsDouble() - takeOffTime_ : 0.0;
  ++tally_.rides;
  if (stoodUp_) {
    ++tally_.takeoffs;
    tally_.rideSeconds.push_back(static_cast<float>(seconds));
  }
  if (pp.wipeout) ++tally_.wipeouts;
  Engine* engine = Engine::Current();
  rideEnds_.push_back("ride end: scene=" + (engine ? engine->ActiveSceneName() : std::string("?")) +
                      " seed=" + std::to_string(seed_) + " wave=" + std::to_string(wave_) +
                      " direction=" + (pp.waveDirectionLeft ? "left" : "right") + " result=" +
                      (pp.wipeout ? "wipeout" : "pullout") + " takeoff=" + (stoodUp_ ? "yes" : "no") +
                      " seconds=" + Seconds(seconds) + " score=" + std::to_string(pp.myScore));
  Log::Info(rideEnds_.back());
}

std::string RideBot::Summary() const {
  if (tally_.rides == 0) return "";
  std::vector<float> s = tally_.rideSeconds;
  std::sort(s.begin(), s.end());
  float median = 0;
  if (!s.empty()) {
    const size_t m = s.size() / 2;
    median = s.size() % 2 ? s[m] : 0.5f * (s[m - 1] + s[m]);
  }
  auto share = [this](int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f%%", 100.0 * n / tally_.rides);
    return std::string(buf);
  };
  return "bot summary: rides=" + std::to_string(tally_.rides) +
         " takeoffs=" + std::to_string(tally_.takeoffs) + " (" + share(tally_.takeoffs) +
         ") median ride=" + Seconds(median) + " s wipeouts=" + std::to_string(tally_.wipeouts) + " (" +
         share(tally_.wipeouts) + ")";
}

// ---------------------------------------------------------------- driving

void RideBot::Drive() {
  const PlayerPhysic& pp = *pp_.Get();
  // Until the scene has started the surfer knows neither its wave nor its direction.
  if (!pp.wp) return;
  if (!a_.button) {
    a_.button = ButtonNamed("BtnA");
    b_.button = ButtonNamed("BtnB");
    left_.button = ButtonNamed("BtnLeft");
    right_.button = ButtonNamed("BtnRight");
  }
  if (pp.pullout || pp.wipeout) {
    LetGo();
    return;
  }
  if (pp.surferState == PlayerPhysic::STATE_PADDLE) {
    Paddle();
    return;
  }
  // Standing: the A finger comes up if it was down, and stays up.
  if (a_.held) Tap(a_);
  Steer();
}

// Strokes up to one short of the take-off speed, then the last one when the face tips the board.
void RideBot::Paddle() {
  const PlayerPhysic& pp = *pp_.Get();
  if (a_.held) {
    Tap(a_);
    return;
  }
  const float tilt = math::Angle(pp.BoardUp(), kUp);
  const bool shortOfOne = pp.paddleSpeed + kPressSpeed < pp.takeOffSpeed - kStrokeMargin;
  const bool lastStroke = pp.paddleSpeed <= pp.takeOffSpeed && tilt >= kReadyTilt && tilt <= kLateTilt;
  if (shortOfOne || lastStroke) Tap(a_);
}

void RideBot::Steer() {
  const PlayerPhysic& pp = *pp_.Get();
  // The line across the face, and the pace along it that keeps the break close behind.
  const float line = kLineHeight * pp.waveHeightMax;
  const float pocket = PocketDistance();
  // Over the crest line, or high on the face: straight back down, whatever the pocket says.
  const bool tooHigh = pp.surferPos.z < kCrestZ || pp.surferPos.y > kHighOnFace * pp.waveHeightMax;
  // Run onto the shoulder: stall and let the break catch up, low enough on the face that the
  // stall's drift toward the back does not take the surfer over.
  if (pp.takeOffWait <= 0) {
    if (pocket > kFarFromBreak && pp.surferPos.y < line) stalling_ = true;
    if (pocket < kCloseToBreak || tooHigh) stalling_ = false;
  }
  Set(b_, stalling_);
  if (tooHigh) {
    SteerTo(kLowestLine);
    return;
  }
  float base = kTrimLine;
  if (pocket < kCloseToBreak) {
    base = kFastLine;
  } else if (pocket > kFarFromBreak) {
    base = kSlowLine;
  }
  const float target = std::clamp(base + kHeightGain * (line - pp.surferPos.y), kLowestLine, kHighestLine);
  SteerTo(target);
}

// Full deflection turns the board; a deflection inside (0, 1) holds it on the rail; none lets the
// board fall back down the face.
void RideBot::SteerTo(float target) {
  const float heading = Heading();
  const float side = pp_->waveDirectionLeft ? -1.0f : 1.0f;
  const float h = side * InputManager::DirH();
  if (heading < target - kHeadingSlack) {
    Set(Against(), false);
    Set(With(), true);
  } else if (heading > target + kHeadingSlack) {
    Set(With(), false);
    Set(Against(), heading > target + 4 * kHeadingSlack);
  } else {
    Set(Against(), false);
    if (h < kHoldLow) {
      Set(With(), true);
    } else if (h > kHoldHigh) {
      Set(With(), false);
    }
  }
}

// How far (scene units along the wave) the surfer is ahead of the breaking part of the wave:
// the nearest point behind the surfer whose state says the lip has thrown. 0 when the surfer is in
// it; large when nothing behind is breaking.
float RideBot::PocketDistance() const {
  const PlayerPhysic& pp = *pp_.Get();
  const float back = pp.waveDirectionLeft ? 1.0f : -1.0f;
  const float step = 1;
  for (float d = 0; d < 60; d += step) {
    const int s = StateAt(pp.surferPos.x + back * d);
    if (s >= kBreakingState || s < 0) return d;
  }
  return 60;
}

// The wave's state at x as the surfer would read it, without the surfer's side effect (reading
// past the wave's dead line starts the far end breaking).
int RideBot::StateAt(float x) const {
  WavePoint& wp = *wp_.Get();
  const auto& joints = wp.waveJointArray;
  if (!wp.Built() || joints.empty()) return 0;
  const int a = wp.GetWaveNo(std::fabs(x));
  if (a < 0 || a >= static_cast<int>(joints.size()) - 3) return -1;
  const float t0 = joints[static_cast<size_t>(a)].totalValue;
  const float t1 = joints[static_cast<size_t>(a) + 1].totalValue;
  if (t0 > 500 && t1 <= 500) return static_cast<int>(t0);
  if (t1 > 500 && t0 <= 500) return static_cast<int>(t1);
  return static_cast<int>(0.5f * (t0 + t1));
}

// The surfer's heading in the wave's terms (see the constants above), -90..270.
float RideBot::Heading() const {
  float h = pp_->Heading();
  if (pp_->waveDirectionLeft) h = 360 - h;
  h = std::fmod(h + 360.0f, 360.0f);
  return h > 270 ? h - 360 : h;
}

// ---------------------------------------------------------------- fingers

RideBot::Finger& RideBot::With() {
  return pp_->waveDirectionLeft ? left_ : right_;
}

RideBot::Finger& RideBot::Against() {
  return pp_->waveDirectionLeft ? right_ : left_;
}

void RideBot::Set(Finger& f, bool held) {
  if (f.held == held) return;
  UIButton* b = f.button.Get();
  f.held = held;
  if (!b) return;
  if (held) {
    b->Press();
  } else {
    b->Release();
  }
}

// A down: press; a finger that is down comes up and clicks, as a tap does.
void RideBot::Tap(Finger& f) {
  if (!f.held) {
    Set(f, true);
    return;
  }
  Set(f, false);
  if (UIButton* b = f.button.Get()) b->Click();
}

void RideBot::LetGo() {
  Set(a_, false);
  Set(b_, false);
  Set(left_, false);
  Set(right_, false);
}

}  // namespace kelpa
