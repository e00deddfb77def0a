/*
 * Picks the one folder the game writes in and caches it in a single static state. Path resolves on
 * demand, creates the folder and logs it; Usable and StoragePath go through Path, so either may
 * trigger that work. Set only stores the choice and empties the cache, so nothing is looked up or
 * created until the next call.
 */
#include "platform/storage/data_folder.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"

namespace kelpa {
namespace {

struct DataFolderState {
  std::string explicitDir;  // from Set; empty when not given
  std::string resolved;     // cached Path(); empty until resolved
};

DataFolderState& State() {
  static DataFolderState s;
  return s;
}

// A lone "/" is kept, since stripping it would leave an empty path.
std::string WithoutTrailingSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string SdlPrefPath() {
  // SDL_GetPrefPath needs no SDL_Init; it makes the folder and ends the path with a slash.
  char* raw = SDL_GetPrefPath("kelpa", "kelpa");
  if (raw == nullptr) {
    Log::Error(std::string("Data folder: SDL could not give a pref path (") + SDL_GetError() +
               "); using the current folder. Pass --data-dir DIR or set KELPA_DATA_DIR.");
    return ".";
  }
  std::string dir(raw);
  SDL_free(raw);
  return dir;
}

std::string Resolve() {
  std::string dir = State().explicitDir;
  if (dir.empty()) {
    // A variable that is set but empty falls through to SDL's path.
    const char* env = std::getenv("KELPA_DATA_DIR");
    if (env != nullptr) dir = env;
  }
  if (dir.empty()) dir = SdlPrefPath();
  std::error_code ec;
  // Made absolute so a later change of working directory cannot move the folder: "saves/" under
  // /home becomes "/home/saves".
  std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
  if (!ec) dir = absolute.string();
  return WithoutTrailingSlash(dir);
}

void CreateFolder(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("Data folder: could not create " + dir + ": " + ec.message());
}

}  // namespace

void DataFolder::Set(std::string dir) {
  State().explicitDir = std::move(dir);
  // Path returns a reference to this string, so a caller still holding one sees it emptied here.
  State().resolved.clear();
}

const std::string& DataFolder::Path() {
  DataFolderState& s = State();
  if (s.resolved.empty()) {
    s.resolved = Resolve();
    CreateFolder(s.resolved);
    Log::Info("Data folder: " + s.resolved);
  }
  return s.resolved;
}

bool DataFolder::Usable(std::string* error) {
  const std::string& dir = Path();
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    if (error)
      *error =
          "the data folder " + dir + " is not a folder (give --data-dir a folder, or a path to create one)";
    return false;
  }
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    // Saved first, because building the message may change errno.
    const int err = errno;
    if (error) *error = "the data folder " + dir + " cannot be written in (" + std::strerror(err) + ")";
    return false;
  }
  return true;
}

std::string DataFolder::StoragePath() {
  std::string dir = Path() + "/storage";
  CreateFolder(dir);
  return dir;
}

}  // namespace kelpa
