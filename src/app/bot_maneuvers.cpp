// The maneuvers: when the wave allows each one, and the button holds that ride it, step by step,
// back to the line.

#include "app/bot_pilot.h"
#include "platform/core/time.h"
#include "surfer/player_physic.h"

namespace kelpa::bot {
namespace {

using PP = PlayerPhysic;

// Cutback: started ahead of the break (the turn may begin under state 80 only), scored when it
// ends on the breaking part (80 on) between 1 and 3 s after the start.
constexpr int kCutbackFrom = 80;
constexpr float kCutbackNearBreak = 2, kCutbackFarBreak = 9;  // units ahead of the state-80 line
constexpr float kCutbackTurnedBack = -30;                     // heading: pointed back at the break
constexpr float kCutbackEarliest = 1.05f, kCutbackLatest = 2.7f;

// Off-the-lip: armed in the top 40 % of the wave with the board up the face (dot above 0.2).
constexpr float kRipShare = 0.64f;
constexpr float kRipClimb = 150, kReentryClimb = 165, kRipEasyClimb = 118;
constexpr float kRipArmDot = 0.22f;
constexpr float kRipRise = 0.03f;  // y speed per step: faster up the face flies off the top
constexpr float kRipRoom = 0.5f;   // the wave's top at least this far above the rip zone
// Figure up . world up under this on a steep face: a lean away from upright ends in a fall (below
// -0.3 for a tenth of a second), so the turn is let go.
constexpr float kSafeLean = 0.3f;
// A climb whose figure leans further from upright than this is on a face turning vertical under it:
// it is given up while the figure can still come back.
constexpr float kClimbLean = 0.45f;
constexpr float kUprightLean = 0.8f;  // a climb starts from a figure standing about this well
constexpr int kLipPitching = 100;     // from here the top of the face stands vertical

// Slash: a fresh press of A while leaning back, heading 80..120, on the breaking part.
constexpr float kSlashLineUp = 98;                // on the face
constexpr float kSlashFrom = 88, kSlashTo = 114;  // of the figure's yaw
constexpr float kSlashShare = 0.5f;               // low enough on the face that the lean back is safe
constexpr float kSlashSpeed = 0.19f;              // |v| per step above sqrt(0.035)
constexpr float kSlashLean = 0.8f;                // figure up . world up below this

// Floater: the white water of a collapsed (400 on) or crumbling (600 on) section.
constexpr int kCollapsed = 400, kCrumbling = 600, kMellowFlat = 900;
constexpr float kFloaterBelowLip = 0.3f;  // z past tubeLimitMax, in reference segments
constexpr float kFloaterHigh = 0.3f;      // share of the face: up among a crumbling crest's foam
constexpr float kFloaterLean = 0.65f;     // figure up . world up: the crumbling top is too steep
constexpr float kFloaterNear = 6;
constexpr float kFloaterTime = 1.15f;  // s on the white water, past the 1 s that scores

// Aerial: up the face at speed, A held for the ollie over the top.
constexpr float kAirClimb = 150;
constexpr float kAirSpeed = 0.14f;
constexpr float kAirOllieShare = 0.45f;
// Straight up the face, the board within 18 degrees of vertical as it leaves it: an alley-oop.
constexpr float kAlleyClimb = 172;
// A steep climb for a fast rise off the top (a superman needs one).
constexpr float kRiseClimb = 160;
constexpr int kAdvancedAir = 3;  // airs landed before the one that may be an advanced kind
// On a face this high the climb at full speed meets a top too steep to stand on before it flies.
constexpr float kHighFace = 4.5f;

// Tube: under the lip from state 241, out before the lip comes down at 401.
constexpr int kTubeFrom = 241;
constexpr int kTubeStallTo = 320;  // stall while the barrel is still forming around the surfer
constexpr int kTubeLeave = 350;
constexpr float kTubeMargin = 0.15f;    // units inside tubeLimitMax
constexpr float kTubeHold = 2.4f;       // s: past the 2 s that score by time and depth
constexpr float kStallableWave = 1.5f;  // waveSizeRatio
constexpr double kPullOutTime = 4;      // s: a climb that has not left the wave by then is tried again

// A wave state as a hollow wave's: the stages of a mellow section (coded from 600) count from 100.
int Stage(int state) {
  return state > 500 ? state - 500 : state;
}

}  // namespace

bool Pilot::MoveReady(Move move) const {
  const PlayerPhysic& pp = view_.pp();
  const float heading = view_.Heading();
  const float along = view_.AlongSpeed();
  const float share = view_.FaceShare();
  const int ws = pp.waveState;
  if (ws < 0) return false;
  switch (move) {
    case Move::Cutback: {
      const float d = view_.DistanceBackTo(kCutbackFrom) / pp.waveSizeRatio;
      return ws < kCutbackFrom && along > 0.12f && d >= kCutbackNearBreak && d <= kCutbackFarBreak &&
             share < 0.55f && heading > 45 && heading < 120 && pp.offTheLipStartAngle == 0 &&
             pp.cutbackStartHeight == 0;
    }
    case Move::OffTheLip:
    case Move::Reentry:
      return along > 0.1f && share > 0.25f && share < 0.6f && heading > 45 && heading < 125 &&
             (ws < kLipPitching || (ws >= kCrumbling && ws < kMellowFlat)) &&
             view_.FigureUpDot() > kUprightLean && pp.surferPos.z > kCrestZ && pp.offTheLipStartAngle == 0 &&
             // A high face's top turns the climbing figure over: only the off-the-lip style tries.
             (style_ == BotStyle::OffTheLip || pp.waveHeightMax < kHighFace) &&
             view_.FaceTop() > kRipShare * pp.waveHeightMax + kRipRoom * pp.waveSizeRatio;
    case Move::Slash: {
      return SlashWindow() && view_.Speed() > kSlashSpeed && along > 0 && heading > 60 && heading < 125 &&
             pp.slash == 0 && view_.PowerLeft() > kPowerForTurn && share < kSlashShare &&
             view_.LeanHolding(AgainstDir()) > kMinLean;
    }
    case Move::Floater: {
      // The foam of a collapsed section behind, or a crumbling one right here (whose top turns the
      // figure over as often as not: only when nothing but floaters is asked for).
      const bool foamHere = style_ == BotStyle::Floater && ws >= kCrumbling && ws < kMellowFlat;
      const bool foamBehind = (ws < kCrumbling || style_ == BotStyle::Floater) && Stage(ws) < kCollapsed &&
                              view_.DistanceBackTo(kCollapsed) < kFloaterNear * pp.waveSizeRatio;
      return !pp.isWhiteWater && along > 0.08f && pp.tubeTime == 0 && (foamHere || foamBehind);
    }
    case Move::Aerial:
      // Off a sloping face or, when nothing but aerials is asked for, a crumbling section (its top
      // turns a climbing figure over as often as it throws it): a pitching lip is too steep.
      return along > kAirSpeed && share < 0.5f && heading > 45 && heading < 115 && pp.cutbackTime == 0 &&
             (ws < kLipPitching || (style_ == BotStyle::Aerial && ws >= kCrumbling && ws < kMellowFlat)) &&
             (style_ == BotStyle::Aerial || pp.waveHeightMax < kHighFace) && pp.surferPos.z > kCrestZ &&
             view_.FigureUpDot() > kUprightLean;
    case Move::Tube:
      return ws >= 120 && ws < kTubeFrom && view_.DistanceBackTo(kTubeFrom) < 5 * pp.waveSizeRatio &&
             along > 0.05f;
    case Move::PullOut:
      // Over a face that still slopes and is not too high: a throwing lip, a crumbling top or the
      // top of a high face turns the climbing figure over.
      return ws < kLipPitching && share < 0.5f && pp.waveHeightMax < kHighFace && pp.surferPos.z > kCrestZ &&
             view_.FigureUpDot() > kUprightLean && heading > 30 && heading < 130;
    case Move::None:
      break;
  }
  return false;
}

void Pilot::StartMove(Move move) {
  move_ = move;
  phase_ = 0;
  tries_ = 0;
  sawMoveState_ = false;
  phaseStart_ = Time::timeAsDouble();
  stalling_ = false;
  Set(b_, false);
  ++movesTried_;
}

void Pilot::NextPhase() {
  ++phase_;
  phaseStart_ = Time::timeAsDouble();
}

double Pilot::PhaseTime() const {
  return Time::timeAsDouble() - phaseStart_;
}

bool Pilot::StepMove() {
  const PlayerPhysic& pp = view_.pp();
  // Whatever the maneuver, the soup carrying the surfer out or a launch it did not ask for ends it.
  if (pp.autoPullout) return false;
  if (pp.surferState == PP::STATE_RIDE_AERIAL && move_ != Move::Aerial && move_ != Move::PullOut)
    return false;
  switch (move_) {
    case Move::Cutback:
      return StepCutback();
    case Move::OffTheLip:
      return StepRip(false);
    case Move::Reentry:
      return StepRip(true);
    case Move::Slash:
      return StepSlash();
    case Move::Floater:
      return StepFloater();
    case Move::Aerial:
      return StepAerial();
    case Move::Tube:
      return StepTube();
    case Move::PullOut:
      return StepPullOut();
    case Move::None:
      break;
  }
  return false;
}

bool Pilot::StepCutback() {
  const PlayerPhysic& pp = view_.pp();
  switch (phase_) {
    case 0:  // around, back toward the break
      TurnFull(false, true);
      if (pp.cutbackStartHeight != 0) sawMoveState_ = true;
      if (!sawMoveState_ && PhaseTime() > 0.3) return false;
      if (view_.Heading() <= kCutbackTurnedBack || PhaseTime() > 1.3) NextPhase();
      return true;
    case 1:  // glide back until the break has reached the surfer
      Set(a_, false);
      Set(Against(), false);
      Set(With(), false);
      if (pp.cutbackStartHeight == 0) return false;
      if ((pp.cutbackTime > kCutbackEarliest && pp.waveState >= kCutbackFrom) ||
          pp.cutbackTime > kCutbackLatest)
        NextPhase();
      return true;
    default:  // and with the wave again, which ends the cutback
      TurnFull(true, false);
      return pp.cutbackStartHeight != 0 && PhaseTime() < 0.5;
  }
}

bool Pilot::StepRip(bool reentry) {
  const PlayerPhysic& pp = view_.pp();
  const float lean = view_.FigureUpDot();
  switch (phase_) {
    case 0: {  // up the face to its top, slowly enough not to fly off it
      Set(a_, false);
      const float climb = reentry ? kReentryClimb : kRipClimb;
      SteerTo(pp.surferVel.y > kRipRise ? kRipEasyClimb : climb);
      if (view_.FaceShare() > kRipShare - 0.03f && pp.GetDotPlayerAndUp() > kRipArmDot) {
        NextPhase();
        return true;
      }
      // Past the crest line without the board pointing up: the top has gone by.
      return PhaseTime() < 2.0 && view_.Speed() > 0.04f && pp.surferPos.z > kCrestZ && lean > kClimbLean;
    }
    default:
      if (pp.offTheLipStartAngle > 0) sawMoveState_ = true;
      if (sawMoveState_ && pp.offTheLipStartAngle == 0) return false;  // completed, or dropped
      if (!sawMoveState_) {
        // Arming: the hard steer back, given up when the figure tips over the lip.
        TurnFull(false, false);
        return PhaseTime() < 0.3 && lean > kSafeLean;
      }
      // Armed: back down the face, pulled round while the figure stands well, let fall when not.
      if (lean < kSafeLean) {
        Set(a_, false);
        Set(Against(), false);
        Set(With(), false);
      } else {
        TurnFull(reentry, true);
      }
      return PhaseTime() < 1.8;
  }
}

// The wave states where a press of A starts a slash.
bool Pilot::SlashWindow() const {
  const PlayerPhysic& pp = view_.pp();
  const int ws = pp.waveState;
  const int from = 100 - 10 * pp.surferPower;
  return (ws > from && ws < 200) || (ws >= 600 && ws <= 749);
}

bool Pilot::StepSlash() {
  const PlayerPhysic& pp = view_.pp();
  // The game's window is on the figure's yaw.
  const float yaw = view_.YawHeading();
  switch (phase_) {
    case 0:  // a line along the wave, a little up it
      Set(a_, false);
      SteerTo(kSlashLineUp);
      if (yaw >= kSlashFrom && yaw <= kSlashTo) NextPhase();
      return PhaseTime() < 1.2 && view_.FaceShare() < kSlashShare + 0.1f;
    case 1: {  // lean back against the wave, then the fresh press of A
      Set(With(), false);
      Set(Against(), true);
      const int againstPose = pp.waveDirectionLeft ? 1 : 2;
      if (view_.TurnActionNow() == againstPose && view_.FigureUpDot() < kSlashLean && yaw > 82 && yaw < 118) {
        Set(a_, true);
        NextPhase();
        return true;
      }
      if (yaw > 84 && PhaseTime() < 0.4) return true;
      Set(Against(), false);
      if (++tries_ >= 3) return false;
      phase_ = 0;
      phaseStart_ = Time::timeAsDouble();
      return true;
    }
    default:  // the slash runs out on its own
      if (pp.slash > 0) sawMoveState_ = true;
      if (a_.held && (sawMoveState_ || PhaseTime() > 0.1)) Tap(a_);
      if (!sawMoveState_) {
        if (PhaseTime() <= 0.1) return true;
        if (++tries_ >= 3) return false;
        phase_ = 0;
        phaseStart_ = Time::timeAsDouble();
        return true;
      }
      Set(Against(), false);
      SteerTo(kTrimLine);
      return pp.slash > 0;
  }
}

bool Pilot::StepFloater() {
  const PlayerPhysic& pp = view_.pp();
  // A crumbling section's foam is on its top: up there. A collapsed one's covers the face, and
  // under the lip the collapse is a roof: low enough on the face to be out of the barrel.
  float line = kTrimLine;
  if (pp.waveState >= kCrumbling) {
    // Up among the foam, but not onto a top that stands too steep for the figure: it steepens
    // fast near the top, so the climb stops while the figure still stands well.
    const float lean = view_.FigureUpDot();
    if (view_.FaceShare() < kFloaterHigh && lean > kUprightLean) {
      line = kSlowLine;
    } else if (lean < kFloaterLean) {
      line = kFastLine;
    }
  } else if (pp.surferPos.z < pp.tubeLimitMax + kFloaterBelowLip * pp.waveSizeRatio) {
    line = kLowestLine;
  }
  switch (phase_) {
    case 0:  // let the white water catch up, low on the face
      Set(a_, false);
      SteerTo(line);
      if (pp.isWhiteWater) NextPhase();
      return PhaseTime() < 3;
    case 1:  // along the wave over it
      SteerTo(line);
      if (pp.whiteWaterTime > kFloaterTime) NextPhase();
      if (!pp.isWhiteWater && pp.whiteWaterTime == 0) return false;
      return PhaseTime() < 3;
    default:  // down the line, ahead of it, back onto the face
      SteerTo(kFastLine);
      return pp.whiteWaterTime > 0 && PhaseTime() < 2;
  }
}

bool Pilot::StepAerial() {
  const PlayerPhysic& pp = view_.pp();
  switch (phase_) {
    case 0: {  // straight up the face; A down for the ollie at the top
      const AirSetUp setUp = AirSetUpNow();
      SteerTo(setUp.climb);
      Set(a_, setUp.ollie && view_.FaceShare() > kAirOllieShare);
      if (pp.surferState == PP::STATE_RIDE_AERIAL) {
        NextPhase();
        return true;
      }
      // A top of foam does not throw the board; the climb would only carry it over the back.
      return PhaseTime() < 2.5 && view_.Speed() > 0.04f && pp.surferPos.z > pp.pullOutZ + 1.5f &&
             view_.FigureUpDot() > kSafeLean && !pp.isWhiteWater;
    }
    default:  // in the air: A up (a held A shortens the flight), the spin helped along
      if (a_.held) Tap(a_);
      Set(With(), false);
      Set(Against(), true);
      return pp.surferState == PP::STATE_RIDE_AERIAL && PhaseTime() < 4;
  }
}

// The launch reads the board's attitude (straight up the face: an alley-oop), the rise and how many
// airs the ride has landed: the advanced kinds come as the fourth, so until then plain airs.
Pilot::AirSetUp Pilot::AirSetUpNow() const {
  const bool fourth = view_.pp().airTimes == kAdvancedAir;
  switch (air_) {
    case BotAir::AlleyFs:
    case BotAir::AlleyBs:
      return {kAlleyClimb, true};
    case BotAir::Kerrupt:
    case BotAir::Method:
    case BotAir::Rodeo:
    case BotAir::SushiRoll:
      return {fourth ? kAlleyClimb : kAirClimb, true};
    case BotAir::Superman:
      // Without the ollie, which would cap the speed off the top at 0.14.
      return fourth ? AirSetUp{kRiseClimb, false} : AirSetUp{kAirClimb, true};
    default:
      return {kAirClimb, true};
  }
}

bool Pilot::StepTube() {
  const PlayerPhysic& pp = view_.pp();
  const int ws = pp.waveState;
  const bool underLip = pp.surferPos.z < pp.tubeLimitMax - kTubeMargin;
  switch (phase_) {
    case 0:  // high enough to be under the lip, slow enough for the barrel to come
    case 1:
      Set(a_, false);
      SteerTo(underLip ? kTrimLine : kSlowLine);
      // A big wave's barrel runs as fast as the board: there is no stalling in it.
      Set(b_, underLip && ws < kTubeStallTo && pp.waveSizeRatio <= kStallableWave);
      if (pp.tubeTime > 0) sawMoveState_ = true;
      if (phase_ == 0 && sawMoveState_) NextPhase();
      if (phase_ == 0) return PhaseTime() < 3 && ws < kTubeLeave;
      if (pp.tubeTime > kTubeHold || ws >= kTubeLeave || (sawMoveState_ && pp.tubeTime == 0)) NextPhase();
      return true;
    default:  // out down the line before the lip lands
      Set(b_, false);
      SteerTo(kFastLine);
      return pp.tubeTime > 0 && PhaseTime() < 3;
  }
}

bool Pilot::StepPullOut() {
  const PlayerPhysic& pp = view_.pp();
  switch (phase_) {
    case 0:  // up the face and over its top, slowly enough not to fly off it
      Set(a_, false);
      SteerTo(pp.surferVel.y > kRipRise ? kRipEasyClimb : kAirClimb);
      if (pp.surferPos.z < kCrestZ || pp.surferState == PP::STATE_RIDE_AERIAL) {
        NextPhase();
        return true;
      }
      return PhaseTime() < 2.5 && view_.Speed() > 0.02f && view_.FigureUpDot() > kSafeLean;
    default:  // over the back: hands off until the ride ends
      LetGo();
      return PhaseTime() < kPullOutTime;
  }
}

}  // namespace kelpa::bot
