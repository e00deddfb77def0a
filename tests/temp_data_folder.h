#pragma once
// Folders of a test's own, made under the system's temp folder with a unique name (tests of other
// build trees may run at the same time) and removed with all in them on destruction:
//   TempFolder      just the folder
//   TempDataFolder  the folder set as the game's data folder with empty prefs; on destruction the
//                   prefs are dropped and the data folder unset first
// and the raw bytes of the files a test puts there or reads back.

#include <stdlib.h>  // mkdtemp

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"

namespace kelpa::test {

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
      throw std::system_error(errno, std::generic_category(), "cannot make a folder " + pattern);
    }
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class TempDataFolder {
 public:
  explicit TempDataFolder(const std::string& prefix) : folder_(prefix) {
    DataFolder::Set(folder_.path());
    Prefs::Reset();
  }
  ~TempDataFolder() {
    Prefs::Reset();
    DataFolder::Set("");
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::string& path() const { return folder_.path(); }

 private:
  TempFolder folder_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Nothing where there is no file.
inline std::optional<std::string> ReadBytes(const std::string& path) {
  if (!std::filesystem::exists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace kelpa::test
