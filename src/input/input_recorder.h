#pragma once
// Records the ride buttons at every fixed step into a replay file (--record-input FILE), or plays
// one back through the input manager's handlers (--replay FILE), so that a run with the same seed
// and the same replay gives the same ride and the same score. Fixed-step clock, like the input it
// feeds; paused steps are neither recorded nor played.
//
// One recorder sits on an object of each ride scene. A recording covers the whole run: every scene
// load that brings a recorder starts a new ride of the file, and each ride holds every fixed step of
// that scene. Playback moves to the file's next ride at each such load, so a ride that drifts (ends
// at another step than it did when recorded) costs that ride only; the drift is logged.
//
// Step order: the recorder steps before the InputManager. The ride scene creates the recorder's
// object before the input manager's (objects step in creation order), so the recorder records what the
// handlers set since the last step before the manager's step uses it, and in playback sets it before
// the manager reads it. Anything that presses the ride buttons from inside a fixed step (an autopilot)
// must step before the recorder too.
//
// While a replay plays, the real buttons' events are dropped; when it runs out the buttons are
// released and live again.

#include <cstdint>
#include <string>

#include "frame/my_behaviour.h"
#include "input/replay_file.h"

namespace kelpa {

class InputRecorder : public ComponentT<InputRecorder, MyBehaviour> {
 public:
  // Starts recording at once, for a run started in `scene` with `seed` (the scene and seed a replay of
  // it must be given). Steps before the next scene load that brings a recorder make the first ride.
  // A recording already running is dropped.
  static void StartRecording(const std::string& path, const std::string& scene, uint64_t seed);
  // Writes the recording atomically and ends it; false when none runs or the write failed (logged).
  static bool StopRecording();
  // Reads a replay (format: replay_file.h) and plays it from the next step of a recorder on.
  // Refused, with false, nothing changed and the message in error (not logged: the caller reports it):
  //   a malformed file            "replay FILE line N: ..."
  //   one made in another scene   "replay FILE was made in scene X, not Y" (names compared case-blind)
  //   one made with another seed  "replay FILE was made with seed A, not B"
  static bool LoadReplay(const std::string& path, const std::string& expectedScene, uint64_t expectedSeed,
                         std::string* error);
  static bool IsRecording();
  static bool IsReplaying();

  // Every ride's buttons kept apart as well, whatever else records (for the replays folder): the
  // ride that the last scene load began, taken (and emptied) by TakeKeptRide. Off by default.
  static void KeepRides(bool on);
  static ReplayFile::Ride TakeKeptRide();

  // No recording, no replay, the buttons in charge.
  static void ResetForTests();

  // Once per scene load: a new ride of the recording or of the replay begins.
  void Start() override;
  // Every fixed step while not paused, before the InputManager's: plays the step, then records it.
  void MyFixedUpdate() override;
};

}  // namespace kelpa
