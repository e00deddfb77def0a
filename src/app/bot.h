#pragma once
// The autopilot of --bot (and the script's `bot on|off`): it watches the wave and the surfer of a
// ride scene and works the ride buttons "BtnA", "BtnLeft", "BtnRight" as a player's fingers would,
// through the buttons' press, release and click events, so a bot ride records and replays like any
// other. It acts in PollEvents, before the frame's fixed steps (and so before the input recorder
// and the input manager read the buttons). It decides from game state only: the same seed gives the
// same ride, headless or in a window.
//
// A ride: paddle strokes until the board is one stroke short of take-off speed, the last stroke
// once the face has tilted the board down it; after the take-off's settling, a line across the
// face at about a third of its height, steeper down the line when the break is close behind, and a
// stall (B) when the surfer has run onto the shoulder, until the break comes close again; the
// wave's end, the break or the back of the wave ends it.
//
// Whether or not it drives, it watches every ride and logs one line when a ride ends:
//   ride end: scene=Ocean1 seed=5 wave=1 direction=right result=pullout takeoff=yes seconds=14.62 score=57
// (seconds: from the take-off to the end of the ride; 0 without a take-off), and keeps the tally
// that Summary() reports at the end of a run.

#include <cstdint>
#include <string>
#include <vector>

#include "app/session.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace kelpa {

class PlayerPhysic;
class UIButton;
class WavePoint;

class RideBot : public EngineSystem {
 public:
  RideBot(const Session& session, uint64_t seed);

  // Before the frame's fixed steps: reports a ride that ended, then works the buttons while the
  // session's bot flag is on (and lets go of them when it is turned off).
  void PollEvents() override;
  // A new scene: a new ride, nothing held.
  void OnSceneLoaded() override;

  struct Tally {
    int rides = 0;                   // rides that ended
    int takeoffs = 0;                // of them, stood up
    int wipeouts = 0;                // of them, ended in a wipe-out (failed take-offs included)
    std::vector<float> rideSeconds;  // of the rides that stood up
  };
  const Tally& tally() const { return tally_; }
  // The "ride end: ..." lines of this run, in order.
  const std::vector<std::string>& rideEnds() const { return rideEnds_; }
  // "bot summary: ..." with the rides, the share of take-offs, the median ride and the share of
  // wipe-outs; empty when no ride ended.
  std::string Summary() const;

  // A bot run started straight in a ride scene rides free surf, so every ride is followed by the
  // next wave until the run's limit (without it the scene's heat would end after one wave).
  static void PrepareRun(const std::string& startScene, bool bot);

 private:
  // The buttons the bot works, and whether it holds each now.
  struct Finger {
    Ref<UIButton> button;
    bool held = false;
  };

  bool FindRide();
  void WatchRide();
  void Drive();
  void Paddle();
  void Steer();
  void SteerTo(float heading);
  float PocketDistance() const;
  int StateAt(float x) const;
  float Heading() const;
  // The direction buttons as the wave runs: with it and back against it.
  Finger& With();
  Finger& Against();
  void Set(Finger& f, bool held);
  void Tap(Finger& f);
  void LetGo();

  const Session& session_;
  uint64_t seed_ = 0;
  int wave_ = 0;  // rides begun in this run
  Tally tally_;
  std::vector<std::string> rideEnds_;

  // The ride in this scene.
  Ref<PlayerPhysic> pp_;
  Ref<WavePoint> wp_;
  bool found_ = false;
  bool reported_ = false;
  bool stoodUp_ = false;
  double takeOffTime_ = 0;
  Finger a_, b_, left_, right_;
  bool stalling_ = false;  // holding B on the shoulder until the break comes close again
};

}  // namespace kelpa
