#pragma once
// The last rides, kept so that any of them can be filmed after the fact: each ride's buttons
// (a replay file of one ride) and beside it what the ride started from (the random generator's
// state as the ride scene began to build, the game mode, the mirror and the surfer) in
// <data>/replays/ride-<time>-<n>.replay and .json. The last kKeepLast rides are kept and every
// personal best (a ride that beat the best kept score of its scene) for good. A ride is played
// again in free surf whatever mode it was ridden in (the same wave and the same surfer's moves;
// the screen shows free surf's gauges, and a tour's opponents do not ride beside it).
//
// `kelpa --headless --replay <data>/replays/ride-....replay --record ride.mp4` plays such a ride
// again from its start (no --scene or --seed needed: the file says) in free surf, whatever mode
// it was ridden in, and films it.

#include <string>

#include "platform/core/component.h"
#include "platform/core/random.h"

namespace kelpa {

class GameContent;

class RideReplays {
 public:
  static constexpr int kKeepLast = 20;

  struct Start {
    std::string scene;
    Random::State random{};
    int gameMode = 0;
    bool mirror = false;
    int surfer = 0;
    bool firstCall = true;  // Global::firstCall: the first ride of its mode resets the score board
    // What else the wave and the surfer read as the ride starts (of Global, and two stored keys).
    int roundNo = 0, lowLevel = 0, practice = 0, showPractice = 0;
    float boardDamage = 0, powerMax = 1;
    bool brokeLastTime = false;
    int notRookie = 0, teahupooWon = 0;
    // The long-lived managers that were already there: they do not set themselves up (nor draw
    // random numbers) in this ride, so a replay makes them first. "none", "menu" or "ride".
    std::string managers = "none";
  };

  static std::string Folder();  // <data>/replays
  // Keeps rides from the next ride scene on (the input recorder keeps their buttons).
  static void SetKeeping(bool on);
  // First thing of a ride scene's build: writes the ride before it, then notes this one's start;
  // for a kept ride being played again, puts its start back instead.
  static void BeginRide(const std::string& scene);
  // The ride's score so far (the surfer's, each frame).
  static void NoteScore(int score);
  // Writes the ride last begun (the end of a run).
  static void Flush();
  // The start beside FILE.replay; false when there is none (a replay of a whole run), with a
  // reason in `error` when one is there but cannot be read.
  static bool LoadStart(const std::string& replayPath, Start* start, std::string* error);
  // Every ride from the next ride scene on is surfed as roster entry `surfer` (--surfer), and kept
  // as such.
  static void RideAs(int surfer);
  // The next ride scene starts from `start` (its surfer, mode, mirror and random state).
  static void PlayFrom(const Start& start);
  // Makes the managers `start` found already there (inside Engine::Build, before the ride scene).
  static void MakeManagersOf(const Start& start, GameContent& content);
  // The last ride file written; empty before the first.
  static const std::string& LastWritten();
};

// On a ride scene's first object: puts a replayed ride's surfer in place before the surfer
// starts, and follows the ride's score.
class PlayerPhysic;

class RideReplayWatch : public ComponentT<RideReplayWatch> {
 public:
  void Start() override;
  void Update() override;

 private:
  PlayerPhysic* surfer_ = nullptr;  // of this scene, which this object goes with
};

}  // namespace kelpa
