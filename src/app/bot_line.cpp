// The line across the face between maneuvers: its height and pace, the stall on the shoulder, a
// heading held on the rail, and a lean let go before it turns the figure over.

#include <algorithm>

#include "app/bot_pilot.h"
#include "input/input_manager.h"
#include "surfer/player_physic.h"

namespace kelpa::bot {
namespace {

constexpr float kHeightGain = 30;  // degrees of heading per unit the surfer is off its line
constexpr float kHighestLine = 125;
constexpr float kHeadingSlack = 7;  // within this the rail holds the heading
// The line across the face, as a share of the face's height; above the higher share, or behind
// the crest line (z below kCrestZ), the surfer heads straight back down.
constexpr float kLineHeight = 0.38f;
constexpr float kHighOnFace = 0.7f;
// Pocket: the distance ahead of the breaking part to ride at.
constexpr float kCloseToBreak = 6;
constexpr float kFarFromBreak = 11;
// DirH held inside (0, 1): the board keeps its heading on the rail without turning.
constexpr float kHoldLow = 0.3f;
constexpr float kHoldHigh = 0.6f;

}  // namespace

// The line across the face and the pace along it that keeps the break close behind.
void Pilot::Trim() {
  const PlayerPhysic& pp = view_.pp();
  // The line on the face here: where the wave has not stood up yet its top is lower than the
  // spot's wave height, and a line at the spot's height would run over it.
  // (The one-maneuver styles keep the spot's height: their maneuvers' set-ups were found on it.)
  const float face =
      style_ == BotStyle::Mixed ? std::min(pp.waveHeightMax, view_.FaceTop()) : pp.waveHeightMax;
  const float line = kLineHeight * face;
  const float pocket = view_.PocketDistance();
  // Over the crest line, or high on the face: straight back down, whatever the pocket says.
  const bool tooHigh = pp.surferPos.z < kCrestZ || pp.surferPos.y > kHighOnFace * face;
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
void Pilot::SteerTo(float target) {
  const float heading = view_.Heading();
  const float side = view_.pp().waveDirectionLeft ? -1.0f : 1.0f;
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

// A full turn one way, with A for the power turn while the gauge has some left.
void Pilot::TurnFull(bool withWave, bool power) {
  Set(withWave ? Against() : With(), false);
  Set(withWave ? With() : Against(), true);
  Set(a_, power && view_.PowerLeft() > kPowerForTurn);
}

// The figure leans into a held direction: on a steep face a lean away from the wave (or past
// upright on an overhanging one) tips it upside down, and a figure upside down for a tenth of a
// second falls. A direction whose lean would tip the figure that far is let go; in a climb sooner.
void Pilot::GuardLean() {
  const int held = (right_.held ? 1 : 0) - (left_.held ? 1 : 0);
  if (held == 0) return;
  const bool climbing =
      move_ == Move::Aerial || move_ == Move::PullOut || move_ == Move::OffTheLip || move_ == Move::Reentry;
  const float lean = view_.LeanHolding(held);
  if (lean >= (climbing ? kClimbMinLean : kMinLean) || lean >= view_.LeanHolding(0)) return;
  Set(left_, false);
  Set(right_, false);
}

}  // namespace kelpa::bot
