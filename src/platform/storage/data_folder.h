#pragma once
// Where the game keeps everything it writes: prefs.json, services.db and the save files.

#include <string>

namespace kelpa {

class DataFolder {
 public:
  // The --data-dir option. An empty dir goes back to $KELPA_DATA_DIR, then SDL's pref path.
  static void Set(std::string dir);

  // The data folder, without a trailing slash; resolved on first use (and after each Set), and created
  // when missing.
  static const std::string& Path();

  // True when Path() is a folder the game can write in; else false with *error naming it and saying
  // why. A run without one would play on with every save failing.
  static bool Usable(std::string* error);

  // <data>/storage, where the save files live; created when missing.
  static std::string StoragePath();
};

}  // namespace kelpa
