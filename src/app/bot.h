#pragma once
// The autopilot of --bot (and the script's `bot on|off`): it watches the wave and the surfer of a
// ride scene and works the ride buttons "BtnA", "BtnB", "BtnLeft", "BtnRight" as a player's fingers
// would, through the buttons' press, release and click events, so a bot ride records and replays
// like any other. It acts in PollEvents, before the frame's fixed steps (and so before the input
// recorder and the input manager read the buttons). It decides from game state only: the same seed
// gives the same ride, headless or in a window. How it rides: app/bot_pilot.h.
//
// Whether or not it drives, it watches every ride and logs one line when a ride ends:
//   ride end: scene=Ocean1 seed=5 hands=full style=mixed kinds=3 moves=tube+cutback+slashback
//             airs=basicfs tube=1.20 wave=1 direction=right result=pullout takeoff=yes seconds=14.62
//             score=57
// (one line; hands: full or human (--bot-human); kinds: the maneuver kinds of the ride's variety,
// moves: their names; airs: the kinds of air landed; tube: the longest tube visit in seconds;
// seconds: from the take-off to the end of the ride, 0 without a take-off), and keeps the tally
// that Summary() reports at the end of a run.
//
// While it drives, it also goes on through the tour's screens between heats (world map, round,
// match-ups, result, ranking, ending, game over) two seconds after each opens, answering a dialog
// over them with its first button, so a whole season plays itself.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/bot_log.h"
#include "app/session.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace kelpa {

class PlayerPhysic;
class WavePoint;
namespace bot {
class Pilot;
}

// What --bot-style asks the autopilot to favour.
enum class BotStyle { Cutback, OffTheLip, Slash, Floater, Aerial, Tube, Mixed };
// What --bot-air asks of the aerial style: the kind of air to set up (Any: whichever the climb
// gives). The advanced kinds come only as a ride's fourth air, so three airs go before it.
enum class BotAir { Any, BasicFs, BasicBs, AlleyFs, AlleyBs, Rodeo, Kerrupt, SushiRoll, Superman, Method };

class RideBot : public EngineSystem {
 public:
  // human: --bot-human, the autopilot held to a person's reaction and press rate (app/bot_hands.h).
  RideBot(const Session& session, uint64_t seed, BotStyle style = BotStyle::Mixed, bool human = false,
          BotAir air = BotAir::Any);
  ~RideBot() override;

  // Before the frame's fixed steps: reports a ride that ended, then works the buttons while the
  // session's bot flag is on (and lets go of them when it is turned off).
  void PollEvents() override;
  // A new scene: a new ride, nothing held.
  void OnSceneLoaded() override;

  // The "ride end: ..." lines of this run, in order.
  const std::vector<std::string>& rideEnds() const { return log_.lines(); }
  // "bot summary: ..." with the rides, the share of take-offs, the median ride and the share of
  // wipe-outs; empty when no ride ended.
  std::string Summary() const { return log_.Summary(); }

  // The style of a --bot-style name ("cutback", "offthelip", "slash", "floater", "aerial", "tube",
  // "mixed"); nothing for another word.
  static std::optional<BotStyle> StyleNamed(std::string_view name);
  static const char* StyleName(BotStyle style);
  // The kind of a --bot-air name ("basicfs", "alleybs", "rodeo", ...); nothing for another word.
  static std::optional<BotAir> AirNamed(std::string_view name);

 private:
  bool FindRide();
  void WatchRide();
  // Outside a ride, in the tour: the screens between heats are tapped through after a short look.
  void TapThroughTourScreen();
  // The offer of boards after the last one broke, declined after a short look as a player without
  // one would (true while it is up): held for it, the ride would wait for ever.
  bool DeclineBoardOffer();

  const Session& session_;
  uint64_t seed_ = 0;
  BotStyle style_ = BotStyle::Mixed;
  bool human_ = false;
  BotAir air_ = BotAir::Any;
  int wave_ = 0;  // rides begun in this run
  bot::RideLog log_;

  // The ride in this scene.
  Ref<PlayerPhysic> pp_;
  Ref<WavePoint> wp_;
  double sceneStart_ = 0;  // game time the scene was loaded or last tapped
  double offerSeen_ = -1;  // game time the board offer came up; -1: not up
  bool found_ = false;
  bool reported_ = false;
  bool stoodUp_ = false;
  double takeOffTime_ = 0;
  int airInFlight_ = 0;  // the kind of the air in progress
  int airsLanded_ = 0;   // bit 1 << airState of each kind landed
  float longestTube_ = 0;
  std::unique_ptr<bot::Pilot> pilot_;  // while the scene has a ride
};

}  // namespace kelpa
