#pragma once
// JSON for save files, prefs and data files: member order kept, written with no added white space.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/file_io.h"

namespace kelpa {

// Deepest nesting of arrays and objects a document may have: ours go three deep, and a deeper one
// would cost stack in every recursive walk of it (dump, compare).
inline constexpr int kMaxJsonDepth = 64;

// Parses text, skipping a leading UTF-8 byte-order mark (editors on some systems add one). Nothing is
// thrown: bad JSON, or nesting deeper than kMaxJsonDepth, gives nullopt. A number too large for a
// double reads as null, so one such value is judged by the reader of its member instead of losing the
// whole document.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text);
// The same into a plain json, whose objects find keys in logarithmic time: for documents with many
// keys where their order does not matter.
std::optional<nlohmann::json> ParseJsonUnordered(std::string_view text);

// One line, no added white space, UTF-8 kept as it is; invalid UTF-8 in a string becomes U+FFFD.
std::string DumpCompact(const nlohmann::ordered_json& value);
std::string DumpCompact(const nlohmann::json& value);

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
