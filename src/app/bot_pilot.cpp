// The pilot's frame: paddling until the surfer stands, then the maneuver in progress or the line,
// with the lean guard over both.

#include "app/bot_pilot.h"

#include "platform/core/time.h"
#include "surfer/player_physic.h"

namespace kelpa::bot {
namespace {

// Between two maneuvers the bot rides its line for this long (s).
constexpr double kMoveGap = 1.2;

}  // namespace

Pilot::Pilot(Ref<PlayerPhysic> pp, Ref<WavePoint> wp, BotStyle style, uint64_t seed, int wave, bool human,
             BotAir air)
    : view_(pp, wp), style_(style), air_(air), seed_(seed), wave_(wave) {
  // Each wave's hands err differently, the same way for the same seed.
  if (human) hands_.emplace(seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(wave));
}

void Pilot::Drive(double takeOffTime) {
  takeOffTime_ = takeOffTime;
  const PlayerPhysic& pp = view_.pp();
  // Until the scene has started the surfer knows neither its wave nor its direction.
  if (!pp.wp) return;
  if (!a_.button) FindButtons();
  MoveFingers();
  if (pp.pullout || pp.wipeout) {
    LetGo();
    return;
  }
  if (pp.surferState == PlayerPhysic::STATE_PADDLE) {
    Paddle();
    return;
  }
  Steer();
}

void Pilot::Steer() {
  if (move_ != Move::None) {
    if (StepMove()) return;
    // Over: back on the line with nothing held but what the line asks for.
    move_ = Move::None;
    nextMoveAt_ = Time::timeAsDouble() + kMoveGap;
    if (a_.held) Tap(a_);
    Set(b_, false);
    stalling_ = false;
  }
  PickMove();
  if (move_ == Move::None || !StepMove()) {
    move_ = Move::None;
    if (a_.held) Tap(a_);
    Trim();
  }
  GuardLean();
}

}  // namespace kelpa::bot
