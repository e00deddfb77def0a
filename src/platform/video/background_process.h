#pragma once
// A child process that runs beside the game (the game's own executable, headless, making a video):
// started with its arguments as a vector (no shell, so no character of a path is ever run), its
// output going to a file, and asked once a frame whether it has ended.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace kelpa {

class BackgroundProcess {
 public:
  BackgroundProcess() = default;
  ~BackgroundProcess();  // a child still running is left to finish on its own
  BackgroundProcess(const BackgroundProcess&) = delete;
  BackgroundProcess& operator=(const BackgroundProcess&) = delete;

  // The running game's own executable.
  static std::string SelfPath();

  // Starts args[0] with args; its standard output and error go to outputPath. False with the
  // reason in `error`.
  bool Start(const std::vector<std::string>& args, const std::string& outputPath, std::string* error);
  bool Running() const { return pid_ > 0; }
  // Its exit status once it has ended (128 + the signal when one ended it); none while it runs.
  std::optional<int> Poll();
  // Blocks until it has ended; its exit status (none when nothing runs).
  std::optional<int> Wait();

 private:
  pid_t pid_ = 0;
};

}  // namespace kelpa
