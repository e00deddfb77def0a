/*
 * Keeps typed settings in one in-memory map, filled from prefs.json the first time a getter or
 * setter needs it. Setters change only the map and mark it changed; nothing reaches the disk until
 * Save or SaveIfChanged. Each value is stored as an object with a type tag and a value, and Load
 * checks both, dropping a bad entry without losing the others. Reset forgets the map and the path,
 * so the next use starts again from the file.
 */
#include "platform/storage/prefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/json_io.h"

namespace kelpa {
namespace {

// Unordered: its objects find keys in logarithmic time, so a file of many keys parses in n log n (the
// ordered kind searches its keys one by one). Keys come out sorted, as the file is written.
using Json = nlohmann::json;
using Value = std::variant<int, float, std::string, std::vector<int>, std::vector<std::string>>;

// The type tags of the file, in the order of Value's alternatives.
constexpr const char* kTypeNames[] = {"int", "float", "string", "intArray", "stringArray"};
// Catches a missing tag but not a wrong order, so a new alternative needs its tag at the same
// position.
static_assert(std::size(kTypeNames) == std::variant_size_v<Value>);

struct PrefsState {
  bool loaded = false;
  std::string path;                                  // empty until first resolved
  std::map<std::string, Value, std::less<>> values;  // sorted, so the file's order is stable
  bool changed = false;                              // set since the last Save or Load
};

PrefsState& State() {
  static PrefsState s;
  return s;
}

// Load marks the state loaded even when the file is missing or damaged, so a failed read is not
// repeated on every access.
PrefsState& Loaded() {
  if (!State().loaded) Prefs::Load();
  return State();
}

// Gives nullptr both for a missing key and for a value of another type: a stored int 3 asked for
// as a float yields the default, not 3.0. The pointer leads into the map, so callers copy from it
// at once.
template <typename T>
const T* Find(const std::string& key) {
  const auto& values = Loaded().values;
  auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Replaces any earlier value along with its type, and counts as a change even when the value is
// the same.
void Store(const std::string& key, Value value) {
  PrefsState& s = Loaded();
  s.values[key] = std::move(value);
  s.changed = true;
}

// Written with the float's shortest decimal form ("0.8", not 0.800000011920929) that reads back as the
// same float.
Json FloatToJson(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(std::begin(text), std::end(text), value);
  // The widened float is the fallback should to_chars fail.
  double shortest = value;
  if (ec == std::errc()) std::from_chars(text, end, shortest);
  return Json(shortest);
}

std::optional<int> IntFromJson(const Json& j) {
  if (!j.is_number_integer()) return std::nullopt;
  // Parsed non-negative integers are held as unsigned. Checking them as uint64_t first keeps huge
  // values from wrapping negative: 2147483647 passes, 2147483648 is refused.
  if (j.is_number_unsigned()) {
    auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  auto i = j.get<int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(i);
}

Json ValueToJson(const Value& value) {
  Json entry = Json::object();
  // The variant's index picks the tag, so an int 3 becomes {"type":"int","value":3}.
  entry["type"] = kTypeNames[value.index()];
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, float>) {
          entry["value"] = FloatToJson(v);
        } else {
          entry["value"] = v;
        }
      },
      value);
  return entry;
}

std::optional<Value> ValueFromJson(const Json& entry) {
  // These checks must come first, because operator[] on a const object requires the key to exist.
  if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) return std::nullopt;
  const Json& type = entry["type"];
  const Json& v = entry["value"];
  if (!type.is_string()) return std::nullopt;
  const std::string& name = type.get_ref<const std::string&>();
  if (name == "int") {
    if (auto i = IntFromJson(v)) return Value(*i);
  } else if (name == "float") {
    // Whole numbers are accepted too, so a value of 1 reads as 1.0. A null, which an overflowing
    // number was turned into, is not.
    if (v.is_number()) {
      double d = v.get<double>();
      // Anything below this rounds to a finite float (FLT_MAX plus half its last step).
      const double floatLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
      // The range is checked before the cast, as converting a double beyond float's range is
      // undefined.
      if (std::isfinite(d) && std::abs(d) < floatLimit) {
        return Value(static_cast<float>(d));
      }
    }
  } else if (name == "string") {
    if (v.is_string()) return Value(v.get<std::string>());
  } else if (name == "intArray") {
    if (!v.is_array()) return std::nullopt;
    std::vector<int> ints;
    for (const Json& item : v) {
      auto i = IntFromJson(item);
      // One bad item rejects the whole array: [1, 2.5] gives no value, not [1].
      if (!i) return std::nullopt;
      ints.push_back(*i);
    }
    return Value(std::move(ints));
  } else if (name == "stringArray") {
    if (!v.is_array()) return std::nullopt;
    std::vector<std::string> strings;
    for (const Json& item : v) {
      if (!item.is_string()) return std::nullopt;
      strings.push_back(item.get<std::string>());
    }
    return Value(std::move(strings));
  }
  return std::nullopt;
}

}  // namespace

int Prefs::GetInt(const std::string& key, int defaultValue) {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
  Store(key, value);
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

void Prefs::SetFloat(const std::string& key, float value) {
  // JSON has no NaN or infinity: they would be written as null and dropped at the next load. The
  // key keeps its earlier value.
  if (!std::isfinite(value)) {
    Log::Warning("Prefs: \"" + key + "\" not stored: a float must be finite");
    return;
  }
  Store(key, value);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : defaultValue;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  Store(key, value);
}

std::vector<int> Prefs::GetIntArray(const std::string& key, int defaultValue, int defaultLength) {
  const std::vector<int>* v = Find<std::vector<int>>(key);
  if (v) return *v;
  // A negative length becomes 0, since the cast would otherwise make it enormous. Default 7 with
  // length 3 gives {7, 7, 7}; a stored empty array is returned empty.
  return std::vector<int>(static_cast<size_t>(std::max(defaultLength, 0)), defaultValue);
}

void Prefs::SetIntArray(const std::string& key, std::span<const int> values) {
  Store(key, std::vector<int>(values.begin(), values.end()));
}

std::vector<std::string> Prefs::GetStringArray(const std::string& key, const std::string& defaultValue,
                                               int defaultLength) {
  const std::vector<std::string>* v = Find<std::vector<std::string>>(key);
  if (v) return *v;
  return std::vector<std::string>(static_cast<size_t>(std::max(defaultLength, 0)), defaultValue);
}

void Prefs::SetStringArray(const std::string& key, std::span<const std::string> values) {
  Store(key, std::vector<std::string>(values.begin(), values.end()));
}

// True whatever the type, so a getter of another type may still return its default.
bool Prefs::HasKey(const std::string& key) {
  return Loaded().values.contains(key);
}

void Prefs::DeleteKey(const std::string& key) {
  PrefsState& s = Loaded();
  // Or-ed in, so deleting an absent key does not hide an earlier unsaved change.
  s.changed |= s.values.erase(key) != 0;
}

void Prefs::DeleteAll() {
  PrefsState& s = Loaded();
  // Must be read before the clear below.
  s.changed |= !s.values.empty();
  s.values.clear();
}

bool Prefs::Save() {
  PrefsState& s = Loaded();
  Json document = Json::object();
  for (const auto& [key, value] : s.values) document[key] = ValueToJson(value);
  // On failure changed stays as it was, so SaveIfChanged will try a pending change again.
  if (!WriteFileAtomic(FilePath(), DumpCompact(document))) return false;
  s.changed = false;
  return true;
}

bool Prefs::SaveIfChanged() {
  // Prefs not loaded yet hold nothing to write, so this succeeds without reading the file.
  return !State().loaded || !State().changed || Save();
}

ReadStatus Prefs::Load() {
  PrefsState& s = State();
  s.loaded = true;
  s.changed = false;
  // Unsaved changes are lost here, even when the read below fails.
  s.values.clear();
  const std::string path = FilePath();
  std::optional<Json> parsed;
  // Also run on the backup if the main file is rejected; parsed then holds the backup's document.
  const ReadResult read = ReadFileChecked(path, [&](const std::string& bytes) {
    parsed = ParseJsonUnordered(bytes);
    return parsed.has_value() && parsed->is_object();
  });
  if (read.status == ReadStatus::Corrupt) {
    Log::Warning("Prefs: " + read.message + "; every setting is back to its default");
    return read.status;
  }
  if (read.status == ReadStatus::Missing) return read.status;
  for (const auto& [key, entry] : parsed->items()) {
    if (std::optional<Value> value = ValueFromJson(entry)) {
      // Json's items come in key order, so the end is the right hint and each insert is cheap.
      s.values.emplace_hint(s.values.end(), key, std::move(*value));
    } else {
      // Dropping does not set changed; the entry leaves the file at the next Save, which writes
      // only the map.
      Log::Warning("Prefs: dropped \"" + Log::Excerpt(key) + "\" from " + path +
                   ": not a valid typed value (" + Log::Excerpt(DumpCompact(entry)) + ")");
    }
  }
  return read.status;
}

void Prefs::Reset() {
  PrefsState& s = State();
  s.loaded = false;
  s.changed = false;
  s.path.clear();
  s.values.clear();
}

std::string Prefs::FilePath() {
  PrefsState& s = State();
  // Cached, so a later DataFolder::Set has no effect here until Reset.
  if (s.path.empty()) s.path = DataFolder::Path() + "/prefs.json";
  return s.path;
}

}  // namespace kelpa
