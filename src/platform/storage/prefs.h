#pragma once
// Stored preferences: settings, unlocks, local high scores and counters by key, kept in
// <data>/prefs.json. Values live in memory; only Save() writes the file (atomically, keeping a .bak).
//
// File format: one object, keys sorted, each value tagged with its type so a read of the wrong type
// can be told apart from a missing key:
//   {"Music":{"type":"float","value":0.8},"SlotNames":{"type":"stringArray","value":["KAI","SLOT2"]},
//    "hiscores0":{"type":"intArray","value":[900,0,0,0,0]},"SavedSlots":{"type":"int","value":1}}
// Types: "int" (32-bit), "float", "string" (UTF-8), "intArray", "stringArray".
//
// A damaged file is moved aside as prefs.json.corrupt and prefs.json.bak is used when good, else every
// key reads its default; either way with a warning, and the next Save() writes a fresh file. An entry
// of the wrong shape is dropped with a warning naming its key; the other keys still load.

#include <span>
#include <string>
#include <vector>

#include "platform/storage/file_io.h"

namespace kelpa {

class Prefs {
 public:
  // Each Get returns defaultValue when the key is absent or holds another type.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);  // NaN and infinity are refused
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);

  // Absent or another type: defaultLength copies of defaultValue.
  static std::vector<int> GetIntArray(const std::string& key, int defaultValue = 0, int defaultLength = 0);
  static void SetIntArray(const std::string& key, std::span<const int> values);
  static std::vector<std::string> GetStringArray(const std::string& key, const std::string& defaultValue = "",
                                                 int defaultLength = 0);
  static void SetStringArray(const std::string& key, std::span<const std::string> values);

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes every value to the file; false (and an error in the log) when it cannot be written.
  static bool Save();
  // Save() when a value changed since the last Save or Load (the program's end commits what a
  // writer left for the next commit); true when there was nothing to write.
  static bool SaveIfChanged();

  // Reads the file, replacing what is in memory (unsaved changes are lost). Called by the first use of
  // any other function when not called before. Ok, Missing (first run: no values) or Corrupt (defaults).
  static ReadStatus Load();

  // Forgets everything in memory and the file's path, which the next use takes from DataFolder again.
  // For tests and a change of data folder.
  static void Reset();

  // <data>/prefs.json
  static std::string FilePath();
};

}  // namespace kelpa
