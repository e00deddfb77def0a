#pragma once
// Runs a parsed script against the engine. The driver loop calls Advance before each frame and
// FrameRan after it, so every command acts between frames, never inside the engine's walk over the
// objects.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/script.h"
#include "app/session.h"

namespace kelpa {

class ScriptRunner {
 public:
  enum class Status { NeedsFrame, Finished, Quit, Failed };

  struct Hooks {
    std::function<bool(const std::string& path)> screenshot;  // empty: no renderer can take one
    Session* session = nullptr;
    std::ostream* echo = nullptr;  // when set, each command is written here as it starts
  };

  ScriptRunner(std::vector<ScriptCommand> commands, Hooks hooks);

  // Runs commands until one needs frames to pass, the script ends, quits or fails.
  Status Advance();
  // Counts the frame that just ran towards the command that waits.
  void FrameRan();

  // What failed, naming the line; set when Advance returned Failed.
  const std::string& Error() const { return error_; }
  // The line of the command running now; 0 once the script is done.
  int CurrentLine() const;

 private:
  bool Start(const ScriptCommand& c);  // false on failure
  bool WaitDone(const ScriptCommand& c);
  bool Execute(const ScriptCommand& c);
  bool Fail(const ScriptCommand& c, const std::string& why);
  bool Tap(const ScriptCommand& c);
  bool ClickOn(const ScriptCommand& c);
  bool ExpectText(const ScriptCommand& c);
  bool ExpectGlobal(const ScriptCommand& c);
  bool Dump(const ScriptCommand& c);

  std::vector<ScriptCommand> commands_;
  Hooks hooks_;
  size_t next_ = 0;
  bool waiting_ = false;   // commands_[next_] is waiting for frames
  int64_t framesRun_ = 0;  // since the waiting command started
  double elapsed_ = 0;     // seconds since the waiting command started
  std::string error_;
};

}  // namespace kelpa
