#include "app/bot.h"

#include <algorithm>
#include <array>
#include <memory>

#include "app/bot_pilot.h"
#include "input/input_recorder.h"
#include "platform/core/time.h"
#include "surfer/player_physic.h"
#include "wave/wave_point.h"

namespace kelpa {
namespace {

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

}  // namespace

RideBot::RideBot(const Session& session, uint64_t seed, BotStyle style, bool human)
    : session_(session), seed_(seed), style_(style), human_(human) {}

RideBot::~RideBot() = default;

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

void RideBot::OnSceneLoaded() {
  pp_ = nullptr;
  wp_ = nullptr;
  found_ = false;
  reported_ = false;
  stoodUp_ = false;
  airInFlight_ = 0;
  airsLanded_ = 0;
  longestTube_ = 0;
  pilot_.reset();
}

void RideBot::PollEvents() {
  if (!FindRide()) return;
  WatchRide();
  // A replay drives the ride; the bot keeps its hands off (its presses would be dropped anyway).
  if (!session_.bot || InputRecorder::IsReplaying()) {
    pilot_->LetGo(true);
    return;
  }
  pilot_->Drive(takeOffTime_);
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
  pilot_ = std::make_unique<bot::Pilot>(pp_, wp_, style_, seed_, wave_, human_);
  return true;
}

void RideBot::WatchRide() {
  const PlayerPhysic& pp = *pp_.Get();
  // A failed take-off leaves the surfer in the paddle state; any other state is standing.
  if (!stoodUp_ && pp.surferState != PlayerPhysic::STATE_PADDLE) {
    stoodUp_ = true;
    takeOffTime_ = Time::timeAsDouble();
  }
  // An air counts once its board is back on the face.
  if (pp.surferState == PlayerPhysic::STATE_RIDE_AERIAL) {
    airInFlight_ = pp.airState;
  } else if (airInFlight_ != 0) {
    if (!pp.wipeout) airsLanded_ |= 1 << airInFlight_;
    airInFlight_ = 0;
  }
  longestTube_ = std::max(longestTube_, pp.tubeTime);
  if (reported_ || !(pp.pullout || pp.wipeout)) return;
  reported_ = true;
  Engine* engine = Engine::Current();
  log_.Add({
      .scene = engine ? engine->ActiveSceneName() : std::string("?"),
      .seed = seed_,
      .style = StyleName(style_),
      .hands = human_ ? "human" : "full",
      .variety = pp.variety,
      .airs = airsLanded_,
      .longestTube = longestTube_,
      .wave = wave_,
      .directionLeft = pp.waveDirectionLeft,
      .wipeout = pp.wipeout,
      .takeoff = stoodUp_,
      .seconds = stoodUp_ ? Time::timeAsDouble() - takeOffTime_ : 0.0,
      .score = pp.myScore,
  });
}

}  // namespace kelpa
