#include "input/input_recorder.h"

#include <algorithm>

#include "input/input_manager.h"
#include "input/replay_file.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/storage/file_io.h"

namespace kelpa {
namespace {

struct Recording {
  bool on = false;
  std::string path;
  ReplayFile file;
};

// Where the playback stands: the ride of the file, its run and the step within the ride.
struct Playback {
  bool on = false;
  std::string path;
  ReplayFile file;
  bool inRide = false;  // false until the first scene load of the replay
  size_t ride = 0;
  size_t run = 0;
  uint32_t inRun = 0;  // steps of the current run already played
  int64_t step = 0;    // steps of the current ride already played
  int64_t played = 0;
  bool overrunLogged = false;
};

// The recorder's state lives for the run, across the ride scenes that each bring a recorder.
Recording recording;
Playback playback;
// The ride of the replays folder: every ride apart, begun at each load of a ride scene.
bool keepRides = false;
ReplayFile keptRide;

// The recorder that steps: the last one started, so a stray second copy cannot record each step twice.
ObjectId stepper = 0;

uint8_t CurrentState() {
  uint8_t s = 0;
  if (InputManager::isPressedA) s |= ReplayFile::BIT_A;
  if (InputManager::isPressedB) s |= ReplayFile::BIT_B;
  if (InputManager::isPressedLeft) s |= ReplayFile::BIT_LEFT;
  if (InputManager::isPressedRight) s |= ReplayFile::BIT_RIGHT;
  if (InputManager::isJustPressedA) s |= ReplayFile::BIT_CLICK_A;
  if (InputManager::pressedSinceStepA) s |= ReplayFile::BIT_PRESS_A;
  return s;
}

void Drive(bool held, bool want, void (*press)(InputSource), void (*release)(InputSource)) {
  if (held != want) (want ? press : release)(InputSource::Replay);
}

// Makes the input manager's state that of a recorded step, through its handlers.
void Apply(uint8_t s) {
  // A press that came between two steps, first, so the held state below can let it go again.
  if (s & ReplayFile::BIT_PRESS_A) {
    if (InputManager::isPressedA) InputManager::OnReleasedA(InputSource::Replay);
    InputManager::OnPressedA(InputSource::Replay);
  }
  Drive(InputManager::isPressedA, s & ReplayFile::BIT_A, InputManager::OnPressedA, InputManager::OnReleasedA);
  Drive(InputManager::isPressedB, s & ReplayFile::BIT_B, InputManager::OnPressedB, InputManager::OnReleasedB);
  Drive(InputManager::isPressedLeft, s & ReplayFile::BIT_LEFT, InputManager::OnPressedLeft,
        InputManager::OnReleasedLeft);
  Drive(InputManager::isPressedRight, s & ReplayFile::BIT_RIGHT, InputManager::OnPressedRight,
        InputManager::OnReleasedRight);
  // The latch only ever gets set between steps, by a click, so setting it is all a step can need.
  if (s & ReplayFile::BIT_CLICK_A) InputManager::OnClickA(InputSource::Replay);
}

void FinishPlayback() {
  Apply(0);
  InputManager::SetSource(InputSource::Buttons);
  playback.on = false;
  Log::Info("Replay " + playback.path + " finished after " + std::to_string(playback.played) +
            " steps; the buttons are live again");
}

void NextRide() {
  Playback& p = playback;
  if (p.inRide && p.step < p.file.rides[p.ride].steps) {
    Log::Warning("Replay " + p.path + ": ride " + std::to_string(p.ride + 1) + " ended after " +
                 std::to_string(p.step) + " of its " + std::to_string(p.file.rides[p.ride].steps) +
                 " recorded steps; the replay has drifted");
  }
  p.ride = p.inRide ? p.ride + 1 : 0;
  p.inRide = true;
  p.run = 0;
  p.inRun = 0;
  p.step = 0;
  p.overrunLogged = false;
  if (p.ride >= p.file.rides.size()) FinishPlayback();
}

void PlayStep() {
  Playback& p = playback;
  const ReplayFile::Ride& r = p.file.rides[p.ride];
  if (p.step < r.steps) {
    const ReplayFile::Run& run = r.runs[p.run];
    Apply(run.state);
    if (++p.inRun == run.count) {
      ++p.run;
      p.inRun = 0;
    }
    ++p.step;
    ++p.played;
    return;
  }
  // The recording ended in this ride: the run goes on with the player.
  if (p.ride + 1 == p.file.rides.size()) {
    FinishPlayback();
    return;
  }
  // A ride that lasts longer than it did when recorded waits, buttons up, for the next scene load.
  if (!p.overrunLogged) {
    Log::Warning("Replay " + p.path + ": ride " + std::to_string(p.ride + 1) + " runs past its " +
                 std::to_string(r.steps) + " recorded steps; the replay has drifted");
    p.overrunLogged = true;
  }
  Apply(0);
}

}  // namespace

void InputRecorder::StartRecording(const std::string& path, const std::string& scene, uint64_t seed) {
  recording = Recording{};
  recording.on = true;
  recording.path = path;
  recording.file.scene = scene;
  recording.file.seed = seed;
}

bool InputRecorder::StopRecording() {
  if (!recording.on) return false;
  recording.on = false;
  const ReplayFile& f = recording.file;
  if (!WriteFileAtomic(recording.path, f.Serialize())) return false;
  Log::Info("Input recorded: " + std::to_string(f.TotalSteps()) + " steps in " +
            std::to_string(f.rides.size()) + " rides to " + recording.path);
  return true;
}

bool InputRecorder::LoadReplay(const std::string& path, const std::string& expectedScene,
                               uint64_t expectedSeed, std::string* error) {
  std::string why;
  const std::optional<std::string> text = ReadRegularFile(path, ReplayFile::MAX_FILE_BYTES, &why);
  if (!text) {
    *error = "replay " + path + ": cannot be read (" + why + ")";
    return false;
  }

  ReplayFile file;
  if (!ReplayFile::Parse(*text, path, &file, error)) return false;
  if (!EqualsIgnoreCase(file.scene, expectedScene)) {
    *error = "replay " + path + " was made in scene " + Log::Excerpt(file.scene) + ", not " + expectedScene;
    return false;
  }
  if (file.seed != expectedSeed) {
    *error = "replay " + path + " was made with seed " + std::to_string(file.seed) + ", not " +
             std::to_string(expectedSeed);
    return false;
  }

  playback = Playback{};
  playback.on = true;
  playback.path = path;
  playback.file = std::move(file);
  InputManager::SetSource(InputSource::Replay);
  Log::Info("Replaying " + path + ": " + std::to_string(playback.file.TotalSteps()) + " steps in " +
            std::to_string(playback.file.rides.size()) + " rides");
  return true;
}

bool InputRecorder::IsRecording() {
  return recording.on;
}

bool InputRecorder::IsReplaying() {
  return playback.on;
}

void InputRecorder::KeepRides(bool on) {
  keepRides = on;
  keptRide = ReplayFile{};
}

ReplayFile::Ride InputRecorder::TakeKeptRide() {
  ReplayFile::Ride ride = keptRide.rides.empty() ? ReplayFile::Ride{} : std::move(keptRide.rides.back());
  keptRide = ReplayFile{};
  return ride;
}

void InputRecorder::ResetForTests() {
  recording = Recording{};
  playback = Playback{};
  stepper = 0;
  keepRides = false;
  keptRide = ReplayFile{};
  InputManager::SetSource(InputSource::Buttons);
}

void InputRecorder::Start() {
  stepper = id();
  if (recording.on) recording.file.BeginRide();
  if (keepRides) {
    keptRide = ReplayFile{};
    keptRide.BeginRide();
  }
  if (playback.on) NextRide();
}

void InputRecorder::MyFixedUpdate() {
  if (id() != stepper) return;
  // A replay loaded after this scene started plays from its first ride on.
  if (playback.on && !playback.inRide) NextRide();
  if (playback.on) PlayStep();
  if (recording.on || keepRides) {
    const uint8_t state = CurrentState();
    if (recording.on) recording.file.AddStep(state);
    if (keepRides) keptRide.AddStep(state);
  }
}

}  // namespace kelpa
