/*
 * Tells from the objects in the scene whether a ride is on, and follows, steers and logs it. Each
 * PollEvents in a ride first watches the surfer and records the end of the ride, then hands the
 * frame to the pilot or makes it let go of the buttons. Outside a ride, with the bot flag on, it
 * taps through the tour's screens and dialogs. OnSceneLoaded has to run between scenes, because
 * the surfer and the wave are looked up only once until that reset. The session flag is read
 * afresh on each call, so driving can be switched in mid-ride while the watching goes on.
 */
#include "app/bot.h"

#include <algorithm>
#include <array>
#include <memory>

#include "app/bot_pilot.h"
#include "frame/level_load_fade.h"
#include "frontend/board_buy.h"
#include "input/input_recorder.h"
#include "platform/core/time.h"
#include "platform/services/alert_dialog.h"
#include "platform/ui/ui_button.h"
#include "surfer/player_physic.h"
#include "wave/wave_point.h"

namespace kelpa {
namespace {

struct StyleRow {
  BotStyle style;
  const char* name;
};
// Read both ways, name to style and style to name. The written-out size must match the rows: one
// row too few would leave a null name at the end, which StyleNamed cannot compare against.
constexpr std::array<StyleRow, 7> kStyles = {{{BotStyle::Cutback, "cutback"},
                                              {BotStyle::OffTheLip, "offthelip"},
                                              {BotStyle::Slash, "slash"},
                                              {BotStyle::Floater, "floater"},
                                              {BotStyle::Aerial, "aerial"},
                                              {BotStyle::Tube, "tube"},
                                              {BotStyle::Mixed, "mixed"}}};

struct AirRow {
  BotAir air;
  const char* name;
};
// BotAir::Any has no row, so no word stands for it and AirNamed never returns it.
constexpr std::array<AirRow, 9> kAirKinds = {{{BotAir::BasicFs, "basicfs"},
                                              {BotAir::BasicBs, "basicbs"},
                                              {BotAir::AlleyFs, "alleyfs"},
                                              {BotAir::AlleyBs, "alleybs"},
                                              {BotAir::Rodeo, "rodeo"},
                                              {BotAir::Kerrupt, "kerrupt"},
                                              {BotAir::SushiRoll, "sushiroll"},
                                              {BotAir::Superman, "superman"},
                                              {BotAir::Method, "method"}}};

// The tour's screens between heats and the button a player taps there to go on.
struct TourStep {
  const char* scene;
  const char* button;
};
constexpr std::array<TourStep, 7> kTourSteps = {{{"WorldMap", "UI Root/BtnGo"},
                                                 {"Round", "UI Root/Screen"},
                                                 {"MatchUps", "UI Root/Screen"},
                                                 {"Result", "UI Root/Screen"},
                                                 {"SurferRank", "UI Root/Screen"},
                                                 {"Ending", "UI Root/Screen"},
                                                 {"GameOver", "UI Root/Screen"}}};

// Game seconds a screen stays before the bot goes on, as a player would read it.
constexpr float kTourStepDwell = 2;

}  // namespace

// The session is kept by reference and has to outlive the bot.
RideBot::RideBot(const Session& session, uint64_t seed, BotStyle style, bool human, BotAir air)
    : session_(session), seed_(seed), style_(style), human_(human), air_(air) {}

// Defined here, where bot_pilot.h is included: the header only declares Pilot, and unique_ptr
// needs the full type to delete it.
RideBot::~RideBot() = default;

std::optional<BotStyle> RideBot::StyleNamed(std::string_view name) {
  for (const StyleRow& row : kStyles) {
    if (name == row.name) return row.style;
  }
  return std::nullopt;
}

std::optional<BotAir> RideBot::AirNamed(std::string_view name) {
  for (const AirRow& row : kAirKinds) {
    if (name == row.name) return row.air;
  }
  return std::nullopt;
}

const char* RideBot::StyleName(BotStyle style) {
  for (const StyleRow& row : kStyles) {
    if (row.style == style) return row.name;
  }
  return "mixed";
}

// Clears what belongs to one ride; wave_ and log_ stay, as they run on from scene to scene.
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
  sceneStart_ = Time::time();
}

void RideBot::PollEvents() {
  if (!FindRide()) {
    if (session_.bot) TapThroughTourScreen();
    return;
  }
  // Comes before the pilot, so that takeOffTime_ is already set on the frame the surfer stands up.
  WatchRide();
  if (session_.bot && DeclineBoardOffer()) {
    // With true, human hands drop their queued changes and lift at once instead of after a
    // reaction time.
    pilot_->LetGo(true);
    return;
  }
  // A replay drives the ride; the bot keeps its hands off (its presses would be dropped anyway).
  if (!session_.bot || InputRecorder::IsReplaying()) {
    pilot_->LetGo(true);
    return;
  }
  pilot_->Drive(takeOffTime_);
}

bool RideBot::FindRide() {
  if (found_) return pp_ && wp_;
  // Set before the search, so a scene without a ride is searched once and not on each frame; later
  // calls only test the two refs.
  found_ = true;
  GameObject* player = GameObject::Find("Player");
  GameObject* point = GameObject::Find("WavePoint");
  pp_ = player ? player->GetComponent<PlayerPhysic>() : nullptr;
  wp_ = point ? point->GetComponent<WavePoint>() : nullptr;
  if (!pp_ || !wp_) return false;
  // Counted only when both are found, so tour screens use up no number; the first ride gets 1.
  ++wave_;
  pilot_ = std::make_unique<bot::Pilot>(pp_, wp_, style_, seed_, wave_, human_, air_);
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
    // Taken again on each frame in the air, so the last kind seen is the one that counts; 0 stands
    // for no air.
    airInFlight_ = pp.airState;
  } else if (airInFlight_ != 0) {
    // A set, not a count: landing kind 3 sets bit 3 (value 8), and landing it again changes
    // nothing. An air that ends in a wipe-out is left out.
    if (!pp.wipeout) airsLanded_ |= 1 << airInFlight_;
    airInFlight_ = 0;
  }
  longestTube_ = std::max(longestTube_, pp.tubeTime);
  // Should the end flags stay up for several frames, reported_ keeps it to one line a scene.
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
      .cause = pp.wipeOutCause,
      .takeoff = stoodUp_,
      .seconds = stoodUp_ ? Time::timeAsDouble() - takeOffTime_ : 0.0,
      .score = pp.myScore,
  });
}

}  // namespace kelpa

namespace kelpa {

// Returns true on each frame the offer is found, the tapping one included. An offer first seen at
// 10 s is tapped at 12 s, and again at 14 s if it is still up.
bool RideBot::DeclineBoardOffer() {
  GameObject* obj = GameObject::Find("UI Root/" + std::string(BoardBuy::kObjectName) + "/Panel/BtnClose");
  UIButton* close = obj ? obj->GetComponent<UIButton>() : nullptr;
  if (!close) {
    offerSeen_ = -1;
    return false;
  }
  // The offer holds the ride, and with it the game clock.
  const double now = Time::unscaledTime();
  if (offerSeen_ < 0) offerSeen_ = now;
  if (now - offerSeen_ < kTourStepDwell) return true;
  close->Press();
  close->Release();
  close->Click();
  offerSeen_ = now;
  return true;
}

// sceneStart_ begins the wait and each tap moves it on: in a scene loaded at 30 s with a dialog
// up, the dialog is answered at 32 s and the screen's own button tapped at 34 s at the earliest.
void RideBot::TapThroughTourScreen() {
  Engine* engine = Engine::Current();
  if (!engine || LevelLoadFade::Fading() || Time::time() - sceneStart_ < kTourStepDwell) return;
  // A dialog over the screen (the rating prompt, a failed save) is answered first, with its first
  // button: not now, go on.
  if (GameObject* alert = GameObject::Find(AlertDialog::kObjectName)) {
    if (auto* dialog = alert->GetComponent<AlertDialog>()) dialog->Choose(0);
    sceneStart_ = Time::time();
    return;
  }
  const std::string scene = engine->ActiveSceneName();
  for (const TourStep& step : kTourSteps) {
    if (scene != step.scene) continue;
    GameObject* obj = GameObject::Find(step.button);
    UIButton* button = obj ? obj->GetComponent<UIButton>() : nullptr;
    // The wait is not restarted here, so a button that appears late is looked for again on the
    // next call.
    if (!button) return;
    button->Press();
    button->Release();
    button->Click();
    sceneStart_ = Time::time();
    return;
  }
}

}  // namespace kelpa
