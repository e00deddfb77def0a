#pragma once
// A data folder of its own for one test: made under the system's temp folder and set as the
// game's data folder with empty prefs; on destruction the prefs are dropped, the data folder unset
// and the folder removed.

#include <stdlib.h>  // mkdtemp

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"

namespace kelpa::test {

class TempDataFolder {
 public:
  explicit TempDataFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    path_ = mkdtemp(pattern.data());
    DataFolder::Set(path_);
    Prefs::Reset();
  }
  ~TempDataFolder() {
    Prefs::Reset();
    DataFolder::Set("");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace kelpa::test
