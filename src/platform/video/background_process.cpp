/*
 * Runs one child process at a time and collects its exit status. pid_ is the whole state: above 0
 * a child has not been collected yet, 0 means there is none. Start sets it, and the Poll or Wait
 * that collects the child clears it, so the status is handed out once and later calls return none.
 */
#include "platform/video/background_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace kelpa {

BackgroundProcess::~BackgroundProcess() {
  // Collects a child that has already ended, so it does not stay behind as a zombie.
  Poll();
}

std::string BackgroundProcess::SelfPath() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

bool BackgroundProcess::Start(const std::vector<std::string>& args, const std::string& outputPath,
                              std::string* error) {
  if (Running()) {
    *error = "a background run is already going";
    return false;
  }
  if (args.empty() || args[0].empty()) {
    *error = "no program to run";
    return false;
  }
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  // These pointers lead into `copy`, which must stay alive and unchanged until the spawn.
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Comes after stdout is opened, so both streams go to the same file.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  // Does not search PATH, and returns the error code instead of setting errno.
  const int code = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (code != 0) {
    *error = "cannot start " + args[0] + ": " + std::strerror(code);
    return false;
  }
  pid_ = pid;
  return true;
}

std::optional<int> BackgroundProcess::Wait() {
  if (pid_ <= 0) return std::nullopt;
  int status = 0;
  pid_t done = 0;
  // A signal handler can interrupt the wait, which is then taken up again.
  do {
    done = waitpid(pid_, &status, 0);
  } while (done < 0 && errno == EINTR);
  pid_ = 0;
  if (done < 0) return 127;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::optional<int> BackgroundProcess::Poll() {
  if (pid_ <= 0) return std::nullopt;
  int status = 0;
  const pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == 0) return std::nullopt;
  pid_ = 0;
  if (done < 0) return 127;
  // A child ended by signal 9 gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace kelpa
