// Paddling into the wave: strokes up to one short of the take-off speed, the last one when the face
// tips the board down it.

#include "app/bot_pilot.h"
#include "surfer/player_physic.h"

namespace kelpa::bot {
namespace {

constexpr float kPressSpeed = 0.17f;    // paddle speed one stroke adds
constexpr float kStrokeMargin = 0.02f;  // the decay between the strokes and the last one
// The board must point down the face by more than the take-off's 25 degrees, and far from the
// 60 that throw the surfer off; the last stroke goes in between.
constexpr float kReadyTilt = 27;
constexpr float kLateTilt = 52;

}  // namespace

// Strokes up to one short of the take-off speed, then the last one when the face tips the board.
void Pilot::Paddle() {
  const PlayerPhysic& pp = view_.pp();
  if (a_.held) {
    Tap(a_);
    return;
  }
  // A person cannot time the last stroke to the board's tilt a quarter second ahead: they paddle as
  // fast as they can from the start and let the face take them.
  if (hands_) {
    Tap(a_);
    return;
  }
  const float tilt = view_.BoardTilt();
  const bool shortOfOne = pp.paddleSpeed + kPressSpeed < pp.takeOffSpeed - kStrokeMargin;
  const bool lastStroke = pp.paddleSpeed <= pp.takeOffSpeed && tilt >= kReadyTilt && tilt <= kLateTilt;
  if (shortOfOne || lastStroke) Tap(a_);
}

}  // namespace kelpa::bot
