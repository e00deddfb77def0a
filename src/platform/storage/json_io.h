#pragma once
// JSON for save files, prefs and data files: member order kept, written with no added white space.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/file_io.h"

namespace kelpa {

// Parses text, skipping a leading UTF-8 byte-order mark (editors on some systems add one). Nothing is
// thrown: bad JSON gives nullopt.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text);

// One line, no added white space, UTF-8 kept as it is; invalid UTF-8 in a string becomes U+FFFD.
std::string DumpCompact(const nlohmann::ordered_json& value);

struct JsonReadResult {
  ReadStatus status = ReadStatus::Missing;
  nlohmann::ordered_json value;  // the document when Ok
  bool fromBackup = false;
  std::string message;
};

// Reads a JSON file through ReadFileChecked: text that does not parse, or that accept rejects (say, not
// an object), counts as damaged.
JsonReadResult ReadJsonFile(const std::string& path,
                            const std::function<bool(const nlohmann::ordered_json&)>& accept = {});

// ReadJsonFile through PeekFileChecked: every file stays as it is.
JsonReadResult PeekJsonFile(const std::string& path,
                            const std::function<bool(const nlohmann::ordered_json&)>& accept = {});

// DumpCompact written with WriteFileAtomic.
bool WriteJsonFile(const std::string& path, const nlohmann::ordered_json& value);

}  // namespace kelpa
