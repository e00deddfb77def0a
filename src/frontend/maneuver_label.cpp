/*
 * Polls the surfer's count of scored moves every frame. When it differs from the count last seen,
 * the texts are rebuilt from lastMove and myScore and both labels are shown until a deadline in
 * game time. The text builders are static and depend only on their arguments and the interface
 * language.
 */
#include "frontend/maneuver_label.h"

#include <cmath>
#include <cstdio>

#include "platform/core/time.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_label.h"
#include "surfer/player_physic.h"

namespace kelpa {
namespace {

using PP = PlayerPhysic;

// The text key of an air by its kind; the basic airs say which side.
const char* AirKey(int airState) {
  switch (airState) {
    case PP::AIRSTATE_BASIC_FS:
      return "move_air_fs";
    case PP::AIRSTATE_BASIC_BS:
      return "move_air_bs";
    case PP::AIRSTATE_ALLEY_FS:
    case PP::AIRSTATE_ALLEY_BS:
      return "move_alleyoop";
    case PP::AIRSTATE_RODEO_BS:
      return "move_rodeo";
    case PP::AIRSTATE_KERRUPT_FS:
      return "move_kerrupt";
    case PP::AIRSTATE_SUSHIROLL:
      return "move_sushiroll";
    case PP::AIRSTATE_SUPERMAN:
      return "move_superman";
    case PP::AIRSTATE_METHOD:
      return "move_method";
    default:
      return "move_air";
  }
}

// MoveText handles tubes and airs itself, so this serves the remaining kinds; an unlisted kind
// reads as a plain air.
const char* KindKey(int kind) {
  switch (kind) {
    case PP::VARIETY_OFFTHELIP:
      return "move_offthelip";
    case PP::VARIETY_CUTBACK:
      return "move_cutback";
    case PP::VARIETY_SLASHBACK:
      return "move_slash";
    case PP::VARIETY_FLOATER:
      return "move_floater";
    case PP::VARIETY_CURVINGTOPTURN:
      return "move_topturn";
    case PP::VARIETY_REENTRY:
      return "move_reentry";
    default:
      return "move_air";
  }
}

std::string Points(int hundredths) {
  char buf[32];
  // The two-digit padding keeps the zero of small remainders: 205 gives "2.05", not "2.5".
  std::snprintf(buf, sizeof buf, "%d.%02d", hundredths / 100, hundredths % 100);
  return buf;
}

}  // namespace

std::string ManeuverLabel::MoveText(int kind, int points, int airState, float spin, bool reverse,
                                    float seconds) {
  // A tube is told by its time instead of its points: 3.24 seconds prints as 3.2.
  if (kind == PP::VARIETY_TUBE) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %.1f ", seconds);
    return Localization::Get("move_tube") + buf + Localization::Get("move_seconds");
  }
  std::string text;
  if (kind == PP::VARIETY_AERIAL || kind == PP::VARIETY_ALLEYOOP) {
    text = Localization::Get(AirKey(airState));
    if (reverse) text += " " + Localization::Get("move_reverse");
    // Whole half turns of spin, as a judge would call them.
    const int turns = static_cast<int>(spin / 180);
    // The cast drops the unfinished half turn: a spin of 400 gives 2 turns and shows 360, while
    // 179 gives 0 and adds no number.
    if (turns > 0) text += " " + std::to_string(turns * 180);
  } else {
    text = Localization::Get(KindKey(kind));
  }
  return text + " +" + Points(points);
}

std::string ManeuverLabel::RideText(int score) {
  return Localization::Get("move_ride") + " " + Points(score);
}

void ManeuverLabel::Start() {
  GameObject* player = GameObject::Find("Player");
  pp_ = player ? player->GetComponent<PlayerPhysic>() : nullptr;
  // Starts from the surfer's present count, so moves scored before this point do not pop up.
  if (const PlayerPhysic* pp = pp_.Get()) seen_ = pp->movesScored;
  Show(false);
}

void ManeuverLabel::Update() {
  const PlayerPhysic* pp = pp_.Get();
  if (!pp) return;
  const double now = Time::timeAsDouble();
  // Only lastMove is read, so several moves scored between two frames show as one.
  if (pp->movesScored != seen_) {
    seen_ = pp->movesScored;
    const PP::ScoredMove& m = pp->lastMove;
    if (UILabel* l = move.Get())
      l->text = MoveText(m.kind, m.points, m.airState, m.spin, m.reverse, m.seconds);
    if (UILabel* l = ride.Get()) l->text = RideText(pp->myScore);
    Show(true);
    // A new move restarts the time: moves at 10.0 and 10.6 keep the labels up until 11.6.
    hideAt_ = now + kShowSeconds;
  } else if (hideAt_ >= 0 && now >= hideAt_) {
    Show(false);
    // A negative deadline means nothing is waiting to be hidden, so the hiding runs once per
    // showing.
    hideAt_ = -1;
  }
}

void ManeuverLabel::Show(bool on) {
  for (UILabel* l : {move.Get(), ride.Get()}) {
    if (l) l->SetEnabled(on);
  }
}

}  // namespace kelpa
