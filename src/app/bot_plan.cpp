// Which maneuver comes next: the style's order (in mixed style the kinds not yet shown first), and
// the way out of a ride that is already good.

#include <algorithm>
#include <array>
#include <vector>

#include "app/bot_log.h"
#include "app/bot_pilot.h"
#include "platform/core/time.h"
#include "surfer/player_physic.h"

namespace kelpa::bot {
namespace {

using PP = PlayerPhysic;

// After the take-off the bot finds its line for this long before a first maneuver (s).
constexpr double kSettle = 2.5;
// A ride worth this much (hundredths) with this many kinds is good enough: the bot leaves the wave
// over its back rather than risk the closing sections, with an aerial if it has none yet.
constexpr int kGoodRide = 450;
constexpr int kGoodKinds = 2;
// The game adds this much at the end of a ride for each kind in it up to the re-entry.
constexpr int kKindPoints = 30;
constexpr int kScoredKindBits = 2 * PP::VARIETY_REENTRY - 1;  // the variety bits up to the re-entry

}  // namespace

void Pilot::PickMove() {
  const PlayerPhysic& pp = view_.pp();
  const double now = Time::timeAsDouble();
  if (now < nextMoveAt_ || now < takeOffTime_ + kSettle || pp.takeOffWait > 0 || !view_.Gripping()) return;
  for (Move m : Plan()) {
    if (MoveReady(m)) {
      StartMove(m);
      return;
    }
  }
}

std::vector<Pilot::Move> Pilot::Plan() const {
  const PlayerPhysic& pp = view_.pp();
  // A good ride ends before the wave closes over it: off the top, with an aerial if there is none.
  // (An air asked for by its kind is tried for as long as the ride lasts.)
  if (air_ == BotAir::Any && KindCount(pp.variety) >= kGoodKinds && ScoreIfEndedNow() >= kGoodRide) {
    std::vector<Move> order;
    if ((style_ == BotStyle::Mixed || style_ == BotStyle::Aerial) &&
        !(pp.variety & (PP::VARIETY_AERIAL | PP::VARIETY_ALLEYOOP))) {
      order.push_back(Move::Aerial);
    }
    order.push_back(Move::PullOut);
    return order;
  }
  switch (style_) {
    case BotStyle::Cutback:
      return {Move::Cutback};
    case BotStyle::OffTheLip:
      // Every third one the other way round.
      return {movesTried_ % 3 == 2 ? Move::Reentry : Move::OffTheLip};
    case BotStyle::Slash:
      return {Move::Slash};
    case BotStyle::Floater:
      return {Move::Floater};
    case BotStyle::Aerial:
      return {Move::Aerial};
    case BotStyle::Tube:
      return {Move::Tube};
    case BotStyle::Mixed:
      return MixedPlan();
  }
  return {};
}

// The kinds this ride has not shown yet first, starting at a place that turns with the wave.
std::vector<Pilot::Move> Pilot::MixedPlan() const {
  const PlayerPhysic& pp = view_.pp();
  static constexpr std::array<Move, 6> kinds = {Move::Cutback, Move::OffTheLip, Move::Slash,
                                                Move::Floater, Move::Aerial,    Move::Tube};
  static constexpr std::array<int, 6> bits = {
      PP::VARIETY_CUTBACK, PP::VARIETY_OFFTHELIP | PP::VARIETY_REENTRY, PP::VARIETY_SLASHBACK,
      PP::VARIETY_FLOATER, PP::VARIETY_AERIAL | PP::VARIETY_ALLEYOOP,   PP::VARIETY_TUBE};
  const size_t first = static_cast<size_t>((static_cast<uint64_t>(wave_) + seed_) % kinds.size());
  std::vector<Move> order;
  std::vector<Move> done;
  for (size_t i = 0; i < kinds.size(); ++i) {
    const size_t k = (first + i) % kinds.size();
    Move m = kinds[k];
    if (m == Move::OffTheLip && (pp.variety & PP::VARIETY_OFFTHELIP)) m = Move::Reentry;
    ((pp.variety & bits[k]) ? done : order).push_back(m);
  }
  order.insert(order.end(), done.begin(), done.end());
  // An aerial often ends over the back of the wave: it comes once the ride has shown two kinds, as
  // the ride's last maneuver.
  if (KindCount(pp.variety) < kGoodKinds) {
    order.erase(std::remove(order.begin(), order.end(), Move::Aerial), order.end());
  }
  return order;
}

int Pilot::ScoreIfEndedNow() const {
  const PlayerPhysic& pp = view_.pp();
  const int bonus = kKindPoints * KindCount(pp.variety & kScoredKindBits);
  return pp.myScore + bonus + (pp.best3rip[0] + pp.best3rip[1] + pp.best3rip[2]) / 4;
}

}  // namespace kelpa::bot
