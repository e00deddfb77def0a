#include "app/bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "frame/global.h"
#include "input/input_manager.h"
#include "input/input_recorder.h"
#include "platform/core/animator.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui_button.h"
#include "surfer/player_physic.h"
#include "surfer/power_bar.h"
#include "wave/wave_point.h"

namespace kelpa {
namespace {

using PP = PlayerPhysic;

constexpr float kPressSpeed = 0.17f;    // paddle speed one stroke adds
constexpr float kStrokeMargin = 0.02f;  // the decay between the strokes and the last one
// The board must point down the face by more than the take-off's 25 degrees, and far from the
// 60 that throw the surfer off; the last stroke goes in between.
constexpr float kReadyTilt = 27;
constexpr float kLateTilt = 52;

// Headings in the wave's own terms: 0 straight down the face, 90 along the wave the way it
// breaks, 180 up the face, 270 (or -90) back toward the break.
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
constexpr int kBreakingState = 150;
constexpr float kCloseToBreak = 6;
constexpr float kFarFromBreak = 11;
// DirH held inside (0, 1): the board keeps its heading on the rail without turning.
constexpr float kHoldLow = 0.3f;
constexpr float kHoldHigh = 0.6f;

// After the take-off the bot finds its line for this long before a first maneuver (s).
constexpr double kSettle = 2.5;
// Between two maneuvers the bot rides its line for this long (s).
constexpr double kMoveGap = 1.2;
constexpr float kPowerForTurn = 0.25f;  // gauge share kept back: a power turn needs some left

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
// A held direction may lean the figure this far from upright (figure up . world up): a climb up a
// face that steepens under the lean turns it over well before level; the line and the other
// maneuvers lean on purpose, down to a little past level.
constexpr float kClimbMinLean = 0.25f;
constexpr float kMinLean = -0.1f;
constexpr int kLipPitching = 100;  // from here the top of the face stands vertical

// Slash: a fresh press of A while leaning back, heading 80..120, on the breaking part.
constexpr float kSlashLineUp = 98;                 // on the face
constexpr float kSlashFrom = 88, kSlashTo = 114;  // of the figure's yaw
constexpr float kSlashShare = 0.5f;  // low enough on the face that the lean back is safe
constexpr float kSlashSpeed = 0.19f;  // |v| per step above sqrt(0.035)
constexpr float kSlashLean = 0.8f;    // figure up . world up below this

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
// On a face this high the climb at full speed meets a top too steep to stand on before it flies.
constexpr float kHighFace = 4.5f;

// Tube: under the lip from state 241, out before the lip comes down at 401.
constexpr int kTubeFrom = 241;
constexpr int kTubeStallTo = 320;  // stall while the barrel is still forming around the surfer
constexpr int kTubeLeave = 350;
constexpr float kTubeMargin = 0.15f;  // units inside tubeLimitMax
constexpr float kTubeHold = 2.4f;     // s: past the 2 s that score by time and depth
constexpr float kStallableWave = 1.5f;  // waveSizeRatio

// A ride worth this much (hundredths) with this many kinds is good enough: the bot leaves the wave
// over its back rather than risk the closing sections, with an aerial if it has none yet.
constexpr int kGoodRide = 450;
constexpr int kGoodKinds = 2;
constexpr double kPullOutTime = 4;  // s: a climb that has not left the wave by then is tried again

const Vec3 kUp{0, 1, 0};

// The wave's top is probed from this far behind the surfer (over the crest) to this far in front,
// in units of a reference segment (scaled by the wave's size).
constexpr float kFaceProbeBack = 4, kFaceProbeFront = 0.5f, kFaceProbeStep = 0.2f;

std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", s);
  return buf;
}

UIButton* ButtonNamed(const char* name) {
  GameObject* obj = GameObject::Find(name);
  return obj ? obj->GetComponent<UIButton>() : nullptr;
}

// A wave state as a hollow wave's: the stages of a mellow section (coded from 600) count from 100.
int Stage(int state) {
  return state > 500 ? state - 500 : state;
}

struct StyleRow {
  BotStyle style;
  const char* name;
};
constexpr std::array<StyleRow, 7> kStyles = {{{BotStyle::Cutback, "cutback"},
                                              {BotStyle::OffTheLip, "offthelip"},
                                              {BotStyle::Slash, "slash"},
                                              {BotStyle::Floater, "floater"},
                                              {BotStyle::Aerial, "aerial"},
                                              {BotStyle::Tube, "tube"},
                                              {BotStyle::Mixed, "mixed"}}};

// The variety bits in their order, by name.
struct VarietyRow {
  int bit;
  const char* name;
};
constexpr std::array<VarietyRow, 12> kVariety = {{{PP::VARIETY_OFFTHELIP, "offthelip"},
                                                  {PP::VARIETY_TUBE, "tube"},
                                                  {PP::VARIETY_CUTBACK, "cutback"},
                                                  {PP::VARIETY_SLASHBACK, "slashback"},
                                                  {PP::VARIETY_AERIAL, "aerial"},
                                                  {PP::VARIETY_ALLEYOOP, "alleyoop"},
                                                  {PP::VARIETY_FLOATER, "floater"},
                                                  {PP::VARIETY_CURVINGTOPTURN, "curvingtopturn"},
                                                  {PP::VARIETY_REENTRY, "reentry"},
                                                  {PP::VARIETY_RODEO, "rodeo"},
                                                  {PP::VARIETY_KERRUPT, "kerrupt"},
                                                  {PP::VARIETY_SUSHIROLL, "sushiroll"}}};

int KindCount(int variety) {
  int n = 0;
  for (const VarietyRow& row : kVariety) n += (variety & row.bit) ? 1 : 0;
  return n;
}

}  // namespace

RideBot::RideBot(const Session& session, uint64_t seed, BotStyle style)
    : session_(session), seed_(seed), style_(style) {}

std::optional<BotStyle> RideBot::StyleNamed(std::string_view name) {
  for (const StyleRow& row : kStyles) {
    if (name == row.name) return row.style;
  }
  return std::nullopt;
}

const char* RideBot::StyleName(BotStyle style) {
  for (const StyleRow& row : kStyles) {
    if (row.style == style) return row.name;
  }
  return "mixed";
}

std::string RideBot::MoveNames(int variety) {
  std::string names;
  for (const VarietyRow& row : kVariety) {
    if (variety & row.bit) names += (names.empty() ? "" : "+") + std::string(row.name);
  }
  return names.empty() ? "none" : names;
}

void RideBot::OnSceneLoaded() {
  pp_ = nullptr;
  wp_ = nullptr;
  found_ = false;
  reported_ = false;
  stoodUp_ = false;
  a_ = b_ = left_ = right_ = Finger{};
  stalling_ = false;
  move_ = Move::None;
  phase_ = 0;
  tries_ = 0;
  nextMoveAt_ = 0;
  movesTried_ = 0;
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
                      " seed=" + std::to_string(seed_) + " style=" + StyleName(style_) +
                      " kinds=" + std::to_string(KindCount(pp.variety)) + " moves=" + MoveNames(pp.variety) +
                      " wave=" + std::to_string(wave_) + " direction=" + (pp.waveDirectionLeft ? "left" : "right") +
                      " result=" + (pp.wipeout ? "wipeout" : "pullout") + " takeoff=" + (stoodUp_ ? "yes" : "no") +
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

// The figure leans into a held direction: on a steep face a lean away from the wave (or past
// upright on an overhanging one) tips it upside down, and a figure upside down for a tenth of a
// second falls. A direction whose lean would tip the figure that far is let go; in a climb sooner.
void RideBot::GuardLean() {
  const int held = (right_.held ? 1 : 0) - (left_.held ? 1 : 0);
  if (held == 0) return;
  const bool climbing = move_ == Move::Aerial || move_ == Move::PullOut || move_ == Move::OffTheLip ||
                        move_ == Move::Reentry;
  const float lean = LeanHolding(held);
  if (lean >= (climbing ? kClimbMinLean : kMinLean) || lean >= LeanHolding(0)) return;
  Set(left_, false);
  Set(right_, false);
}

// Figure up . world up once the figure's roll has reached what holding `dir` asks (-1 Left, +1
// Right, 0 neither): 45 degrees into the turn, 20 during an off-the-lip, upright without a turn.
float RideBot::LeanHolding(int dir) const {
  const PlayerPhysic& pp = *pp_.Get();
  if (!pp.player) return 1;
  const float amount = pp.offTheLipTime > 0 ? 20.0f : 45.0f;
  const float roll = dir > 0 ? -amount : dir < 0 ? amount : 0.0f;
  const Quat figure = pp.player->transform.Rotation() * math::Euler(pp.pitch, 0, roll);
  return glm::dot(kUp, figure * kUp);
}

// The line across the face and the pace along it that keeps the break close behind.
void RideBot::Trim() {
  const PlayerPhysic& pp = *pp_.Get();
  // The line on the face here: where the wave has not stood up yet its top is lower than the
  // spot's wave height, and a line at the spot's height would run over it.
  // (The one-maneuver styles keep the spot's height: their maneuvers' set-ups were found on it.)
  const float face = style_ == BotStyle::Mixed ? std::min(pp.waveHeightMax, FaceTop()) : pp.waveHeightMax;
  const float line = kLineHeight * face;
  const float pocket = PocketDistance();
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

// A full turn one way, with A for the power turn while the gauge has some left.
void RideBot::TurnFull(bool withWave, bool power) {
  Set(withWave ? Against() : With(), false);
  Set(withWave ? With() : Against(), true);
  Set(a_, power && PowerLeft() > kPowerForTurn);
}

// ---------------------------------------------------------------- choosing a maneuver

void RideBot::PickMove() {
  const PlayerPhysic& pp = *pp_.Get();
  const double now = Time::timeAsDouble();
  if (now < nextMoveAt_ || now < takeOffTime_ + kSettle || pp.takeOffWait > 0 || !Gripping()) return;
  std::vector<Move> order;
  switch (style_) {
    case BotStyle::Cutback:
      order = {Move::Cutback};
      break;
    case BotStyle::OffTheLip:
      // Every third one the other way round.
      order = {movesTried_ % 3 == 2 ? Move::Reentry : Move::OffTheLip};
      break;
    case BotStyle::Slash:
      order = {Move::Slash};
      break;
    case BotStyle::Floater:
      order = {Move::Floater};
      break;
    case BotStyle::Aerial:
      order = {Move::Aerial};
      break;
    case BotStyle::Tube:
      order = {Move::Tube};
      break;
    case BotStyle::Mixed: {
      // The kinds this ride has not shown yet first, starting at a place that turns with the wave.
      static constexpr std::array<Move, 6> kinds = {Move::Cutback, Move::OffTheLip, Move::Slash,
                                                    Move::Floater, Move::Aerial,    Move::Tube};
      static constexpr std::array<int, 6> bits = {
          PP::VARIETY_CUTBACK, PP::VARIETY_OFFTHELIP | PP::VARIETY_REENTRY, PP::VARIETY_SLASHBACK,
          PP::VARIETY_FLOATER, PP::VARIETY_AERIAL | PP::VARIETY_ALLEYOOP,   PP::VARIETY_TUBE};
      const size_t first = static_cast<size_t>((static_cast<uint64_t>(wave_) + seed_) % kinds.size());
      std::vector<Move> done;
      for (size_t i = 0; i < kinds.size(); ++i) {
        const size_t k = (first + i) % kinds.size();
        Move m = kinds[k];
        if (m == Move::OffTheLip && (pp.variety & PP::VARIETY_OFFTHELIP)) m = Move::Reentry;
        ((pp.variety & bits[k]) ? done : order).push_back(m);
      }
      order.insert(order.end(), done.begin(), done.end());
      // An aerial often ends over the back of the wave: it comes once the ride has shown two
      // kinds, as the ride's last maneuver.
      if (KindCount(pp.variety) < kGoodKinds) {
        order.erase(std::remove(order.begin(), order.end(), Move::Aerial), order.end());
      }
      break;
    }
  }
  // A good ride ends before the wave closes over it: off the top, with an aerial if there is none.
  if (KindCount(pp.variety) >= kGoodKinds && ScoreIfEndedNow() >= kGoodRide) {
    order.clear();
    if ((style_ == BotStyle::Mixed || style_ == BotStyle::Aerial) &&
        !(pp.variety & (PP::VARIETY_AERIAL | PP::VARIETY_ALLEYOOP))) {
      order.push_back(Move::Aerial);
    }
    order.push_back(Move::PullOut);
  }
  for (Move m : order) {
    if (MoveReady(m)) {
      StartMove(m);
      return;
    }
  }
}

bool RideBot::MoveReady(Move move) const {
  const PlayerPhysic& pp = *pp_.Get();
  const float heading = Heading();
  const float along = AlongSpeed();
  const float share = FaceShare();
  const int ws = pp.waveState;
  if (ws < 0) return false;
  switch (move) {
    case Move::Cutback: {
      const float d = DistanceBackTo(kCutbackFrom) / pp.waveSizeRatio;
      return ws < kCutbackFrom && along > 0.12f && d >= kCutbackNearBreak && d <= kCutbackFarBreak &&
             share < 0.55f && heading > 45 && heading < 120 && pp.offTheLipStartAngle == 0 &&
             pp.cutbackStartHeight == 0;
    }
    case Move::OffTheLip:
    case Move::Reentry:
      return along > 0.1f && share > 0.25f && share < 0.6f && heading > 45 && heading < 125 &&
             (ws < kLipPitching || (ws >= kCrumbling && ws < kMellowFlat)) && FigureUpDot() > kUprightLean &&
             pp.surferPos.z > kCrestZ && pp.offTheLipStartAngle == 0 &&
             // A high face's top turns the climbing figure over: only the off-the-lip style tries.
             (style_ == BotStyle::OffTheLip || pp.waveHeightMax < kHighFace) &&
             FaceTop() > kRipShare * pp.waveHeightMax + kRipRoom * pp.waveSizeRatio;
    case Move::Slash: {
      return SlashWindow() && Speed() > kSlashSpeed && along > 0 && heading > 60 && heading < 125 &&
             pp.slash == 0 && PowerLeft() > kPowerForTurn && share < kSlashShare &&
             LeanHolding(AgainstDir()) > kMinLean;
    }
    case Move::Floater: {
      // The foam of a collapsed section behind, or a crumbling one right here (whose top turns the
      // figure over as often as not: only when nothing but floaters is asked for).
      const bool foamHere = style_ == BotStyle::Floater && ws >= kCrumbling && ws < kMellowFlat;
      const bool foamBehind = (ws < kCrumbling || style_ == BotStyle::Floater) && Stage(ws) < kCollapsed &&
                              DistanceBackTo(kCollapsed) < kFloaterNear * pp.waveSizeRatio;
      return !pp.isWhiteWater && along > 0.08f && pp.tubeTime == 0 && (foamHere || foamBehind);
    }
    case Move::Aerial:
      // Off a sloping face or, when nothing but aerials is asked for, a crumbling section (its top
      // turns a climbing figure over as often as it throws it): a pitching lip is too steep.
      return along > kAirSpeed && share < 0.5f && heading > 45 && heading < 115 && pp.cutbackTime == 0 &&
             (ws < kLipPitching || (style_ == BotStyle::Aerial && ws >= kCrumbling && ws < kMellowFlat)) &&
             (style_ == BotStyle::Aerial || pp.waveHeightMax < kHighFace) && pp.surferPos.z > kCrestZ &&
             FigureUpDot() > kUprightLean;
    case Move::Tube:
      return ws >= 120 && ws < kTubeFrom && DistanceBackTo(kTubeFrom) < 5 * pp.waveSizeRatio && along > 0.05f;
    case Move::PullOut:
      // Over a face that still slopes and is not too high: a throwing lip, a crumbling top or the
      // top of a high face turns the climbing figure over.
      return ws < kLipPitching && share < 0.5f && pp.waveHeightMax < kHighFace &&
             pp.surferPos.z > kCrestZ && FigureUpDot() > kUprightLean && heading > 30 && heading < 130;
    case Move::None:
      break;
  }
  return false;
}

void RideBot::StartMove(Move move) {
  move_ = move;
  phase_ = 0;
  tries_ = 0;
  sawMoveState_ = false;
  phaseStart_ = Time::timeAsDouble();
  stalling_ = false;
  Set(b_, false);
  ++movesTried_;
}

void RideBot::NextPhase() {
  ++phase_;
  phaseStart_ = Time::timeAsDouble();
}

double RideBot::PhaseTime() const {
  return Time::timeAsDouble() - phaseStart_;
}

bool RideBot::StepMove() {
  const PlayerPhysic& pp = *pp_.Get();
  // Whatever the maneuver, the soup carrying the surfer out or a launch it did not ask for ends it.
  if (pp.autoPullout) return false;
  if (pp.surferState == PP::STATE_RIDE_AERIAL && move_ != Move::Aerial && move_ != Move::PullOut) return false;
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

// ---------------------------------------------------------------- the maneuvers

bool RideBot::StepCutback() {
  const PlayerPhysic& pp = *pp_.Get();
  switch (phase_) {
    case 0:  // around, back toward the break
      TurnFull(false, true);
      if (pp.cutbackStartHeight != 0) sawMoveState_ = true;
      if (!sawMoveState_ && PhaseTime() > 0.3) return false;
      if (Heading() <= kCutbackTurnedBack || PhaseTime() > 1.3) NextPhase();
      return true;
    case 1:  // glide back until the break has reached the surfer
      Set(a_, false);
      Set(Against(), false);
      Set(With(), false);
      if (pp.cutbackStartHeight == 0) return false;
      if ((pp.cutbackTime > kCutbackEarliest && pp.waveState >= kCutbackFrom) || pp.cutbackTime > kCutbackLatest)
        NextPhase();
      return true;
    default:  // and with the wave again, which ends the cutback
      TurnFull(true, false);
      return pp.cutbackStartHeight != 0 && PhaseTime() < 0.5;
  }
}

bool RideBot::StepRip(bool reentry) {
  const PlayerPhysic& pp = *pp_.Get();
  const float lean = FigureUpDot();
  switch (phase_) {
    case 0: {  // up the face to its top, slowly enough not to fly off it
      Set(a_, false);
      const float climb = reentry ? kReentryClimb : kRipClimb;
      SteerTo(pp.surferVel.y > kRipRise ? kRipEasyClimb : climb);
      if (FaceShare() > kRipShare - 0.03f && pp.GetDotPlayerAndUp() > kRipArmDot) {
        NextPhase();
        return true;
      }
      // Past the crest line without the board pointing up: the top has gone by.
      return PhaseTime() < 2.0 && Speed() > 0.04f && pp.surferPos.z > kCrestZ && lean > kClimbLean;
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
bool RideBot::SlashWindow() const {
  const PlayerPhysic& pp = *pp_.Get();
  const int ws = pp.waveState;
  const int from = 100 - 10 * pp.surferPower;
  return (ws > from && ws < 200) || (ws >= 600 && ws <= 749);
}

bool RideBot::StepSlash() {
  const PlayerPhysic& pp = *pp_.Get();
  // The game's window is on the figure's yaw.
  const float yaw = YawHeading();
  switch (phase_) {
    case 0:  // a line along the wave, a little up it
      Set(a_, false);
      SteerTo(kSlashLineUp);
      if (yaw >= kSlashFrom && yaw <= kSlashTo) NextPhase();
      return PhaseTime() < 1.2 && FaceShare() < kSlashShare + 0.1f;
    case 1: {  // lean back against the wave, then the fresh press of A
      Set(With(), false);
      Set(Against(), true);
      const int againstPose = pp.waveDirectionLeft ? 1 : 2;
      if (TurnActionNow() == againstPose && FigureUpDot() < kSlashLean && yaw > 82 && yaw < 118) {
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

bool RideBot::StepFloater() {
  const PlayerPhysic& pp = *pp_.Get();
  // A crumbling section's foam is on its top: up there. A collapsed one's covers the face, and
  // under the lip the collapse is a roof: low enough on the face to be out of the barrel.
  float line = kTrimLine;
  if (pp.waveState >= kCrumbling) {
    // Up among the foam, but not onto a top that stands too steep for the figure: it steepens
    // fast near the top, so the climb stops while the figure still stands well.
    const float lean = FigureUpDot();
    if (FaceShare() < kFloaterHigh && lean > kUprightLean) {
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

bool RideBot::StepAerial() {
  const PlayerPhysic& pp = *pp_.Get();
  switch (phase_) {
    case 0:  // straight up the face; A down for the ollie at the top
      SteerTo(kAirClimb);
      Set(a_, FaceShare() > kAirOllieShare);
      if (pp.surferState == PP::STATE_RIDE_AERIAL) {
        NextPhase();
        return true;
      }
      // A top of foam does not throw the board; the climb would only carry it over the back.
      return PhaseTime() < 2.5 && Speed() > 0.04f && pp.surferPos.z > pp.pullOutZ + 1.5f &&
             FigureUpDot() > kSafeLean && !pp.isWhiteWater;
    default:  // in the air: A up (a held A shortens the flight), the spin helped along
      if (a_.held) Tap(a_);
      Set(With(), false);
      Set(Against(), true);
      return pp.surferState == PP::STATE_RIDE_AERIAL && PhaseTime() < 4;
  }
}

bool RideBot::StepTube() {
  const PlayerPhysic& pp = *pp_.Get();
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

bool RideBot::StepPullOut() {
  const PlayerPhysic& pp = *pp_.Get();
  switch (phase_) {
    case 0:  // up the face and over its top, slowly enough not to fly off it
      Set(a_, false);
      SteerTo(pp.surferVel.y > kRipRise ? kRipEasyClimb : kAirClimb);
      if (pp.surferPos.z < kCrestZ || pp.surferState == PP::STATE_RIDE_AERIAL) {
        NextPhase();
        return true;
      }
      return PhaseTime() < 2.5 && Speed() > 0.02f && FigureUpDot() > kSafeLean;
    default:  // over the back: hands off until the ride ends
      LetGo();
      return PhaseTime() < kPullOutTime;
  }
}

int RideBot::ScoreIfEndedNow() const {
  const PlayerPhysic& pp = *pp_.Get();
  int bonus = 0;
  for (const VarietyRow& row : kVariety) {
    if ((pp.variety & row.bit) && row.bit <= PP::VARIETY_REENTRY) bonus += 30;
  }
  return pp.myScore + bonus + (pp.best3rip[0] + pp.best3rip[1] + pp.best3rip[2]) / 4;
}

// ---------------------------------------------------------------- reading the wave

// How far (scene units along the wave) the surfer is ahead of the breaking part of the wave:
// the nearest point behind the surfer whose state says the lip has thrown. 0 when the surfer is in
// it; large when nothing behind is breaking.
float RideBot::PocketDistance() const {
  return DistanceBackTo(kBreakingState);
}

// The distance back along the wave to the nearest point whose state code is `state` or more (the
// codes of a mellow section, from 600, count as further on than any hollow one) or past the wave's
// end; 60 when there is none that near.
float RideBot::DistanceBackTo(int state) const {
  const PlayerPhysic& pp = *pp_.Get();
  const float back = pp.waveDirectionLeft ? 1.0f : -1.0f;
  for (float d = 0; d < 60; d += 1) {
    const int s = StateAt(pp.surferPos.x + back * d);
    if (s < 0 || s >= state) return d;
  }
  return 60;
}

// The wave's state at x as the surfer would read it, without the surfer's side effect (reading
// past the wave's dead line starts the far end breaking).
int RideBot::StateAt(float x) const {
  WavePoint& wp = *wp_.Get();
  return wp.PeekWaveState(x);
}

// The surfer's heading in the wave's terms (see the constants above), -90..270, measured in the
// plane of the face under the board: on a steep face the figure's yaw hardly tells a board going
// along the wave from one climbing it.
float RideBot::Heading() const {
  const PlayerPhysic& pp = *pp_.Get();
  const Vec3 n = math::Normalized(pp.BoardUp());
  const Vec3 f = pp.BoardForward();
  const Vec3 along = Vec3(pp.waveDirectionLeft ? -1.0f : 1.0f, 0, 0);
  const Vec3 alongFace = math::Normalized(along - n * glm::dot(n, along));
  const Vec3 upFace = math::Normalized(kUp - n * glm::dot(n, kUp));
  float h = 90 + math::kRad2Deg * std::atan2(glm::dot(f, upFace), glm::dot(f, alongFace));
  if (h <= -90) h += 360;
  return h > 270 ? h - 360 : h;
}

// The figure's world yaw in the wave's terms (0 toward the beach, 90 along the wave), -90..270:
// the heading the game's own rules (the slash's window) read.
float RideBot::YawHeading() const {
  float h = pp_->Heading();
  if (pp_->waveDirectionLeft) h = 360 - h;
  h = std::fmod(h + 360.0f, 360.0f);
  return h > 270 ? h - 360 : h;
}

// The top of the wave at the surfer's x: the highest point of the surface from a little in front of
// the surfer back over the crest, probed straight down. Cached for the frame.
float RideBot::FaceTop() const {
  const PlayerPhysic& pp = *pp_.Get();
  if (faceTopFrame_ == Time::frameCount()) return faceTop_;
  const float r = pp.waveSizeRatio > 0 ? pp.waveSizeRatio : 1.0f;
  const float from = pp.waveHeightMax * 2 + 5;
  float top = 0;
  for (float dz = -kFaceProbeBack * r; dz <= kFaceProbeFront * r; dz += kFaceProbeStep * r) {
    RaycastHit hit;
    const Vec3 origin(pp.surferPos.x, from, pp.surferPos.z + dz);
    if (Physics::Raycast(origin, Vec3(0, -1, 0), from + 2, &hit)) top = std::max(top, hit.point.y);
  }
  faceTopFrame_ = Time::frameCount();
  faceTop_ = top;
  return top;
}

float RideBot::AlongSpeed() const {
  return pp_->waveDirectionLeft ? -pp_->surferVel.x : pp_->surferVel.x;
}

float RideBot::Speed() const {
  return glm::length(pp_->surferVel);
}

float RideBot::FaceShare() const {
  return pp_->waveHeightMax > 0 ? pp_->surferPos.y / pp_->waveHeightMax : 0.0f;
}

float RideBot::FigureUpDot() const {
  const PlayerPhysic& pp = *pp_.Get();
  return glm::dot(kUp, pp.surfer ? pp.surfer->transform.Up() : pp.BoardUp());
}

int RideBot::TurnActionNow() const {
  return pp_->surferAnim ? pp_->surferAnim->GetInteger("TurnAction") : 0;
}

float RideBot::PowerLeft() const {
  return pp_->powerBar ? pp_->powerBar->getValue() : 1.0f;
}

bool RideBot::Gripping() const {
  const PlayerPhysic& pp = *pp_.Get();
  return pp.landing && (pp.surferState == PP::STATE_RIDE_GRIP || pp.surferState == PP::STATE_RIDE_STALL) &&
         !pp.autoPullout;
}

// ---------------------------------------------------------------- fingers

int RideBot::AgainstDir() const {
  return pp_->waveDirectionLeft ? 1 : -1;
}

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
