#pragma once
// The shared state a test starts from and puts back, held by fixtures as members:
//   LogCapture   the log kept off stderr and, unless quiet, captured for Log::Contains and the like
//   GameTestEnv  a LogCapture, Global at its defaults, no pause and the window at 1280 x 720 (for
//                binaries with kelpa_frame); UseDataFolder gives the test a TempDataFolder
//   InputReset   the ride buttons and the input recorder let go (for binaries with the game's input)
// Declare them before the fixture's engine: its objects are destroyed first, while the log and the
// data folder they may still write to on the way out are there.

#include <optional>
#include <string>

#include "frame/global.h"
#include "frame/my_behaviour.h"
#include "input/input_manager.h"
#include "input/input_recorder.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "temp_data_folder.h"

namespace kelpa::test {

// One at a time: the log keeps no stack of these states.
class LogCapture {
 public:
  enum Mode { kCaptured, kQuiet };
  explicit LogCapture(Mode mode = kCaptured) : mode_(mode) {
    Log::SetEchoToStderr(false);
    if (mode_ == kCaptured) Log::StartCapture();
  }
  ~LogCapture() {
    if (mode_ == kCaptured) Log::StopCapture();
    Log::SetEchoToStderr(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

 private:
  Mode mode_;
};

class GameTestEnv {
 public:
  explicit GameTestEnv(LogCapture::Mode log = LogCapture::kCaptured) : log_(log) { Reset(); }
  ~GameTestEnv() {
    data_.reset();
    Reset();
  }
  GameTestEnv(const GameTestEnv&) = delete;
  GameTestEnv& operator=(const GameTestEnv&) = delete;

  // A data folder of the test's own (with empty prefs) until the end of the test.
  void UseDataFolder(const std::string& prefix) { data_.emplace(prefix); }
  const std::string& DataFolderPath() const { return data_->path(); }

 private:
  static void Reset() {
    Global::ResetForTests();
    MyBehaviour::SetPause(false);
    Screen::SetSize(1280, 720);
  }

  LogCapture log_;
  std::optional<TempDataFolder> data_;
};

struct InputReset {
  InputReset() { Reset(); }
  ~InputReset() { Reset(); }
  InputReset(const InputReset&) = delete;
  InputReset& operator=(const InputReset&) = delete;

  static void Reset() {
    InputManager::ResetForTests();
    InputRecorder::ResetForTests();
  }
};

}  // namespace kelpa::test
