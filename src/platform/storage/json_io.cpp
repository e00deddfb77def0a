/*
 * Turns text into JSON values and back, and joins that to the checked file reads and atomic writes
 * of file_io. Parsing first scans the raw text for depth and oversized numbers, then hands the
 * text, patched if needed, to the nlohmann parser. File reads pass that parse in as the validator,
 * so bad JSON in the main file leads to the backup being tried.
 */
#include "platform/storage/json_io.h"

#include <charconv>
#include <exception>
#include <string>

namespace kelpa {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

using FileReader = ReadResult (*)(const std::string&, const FileValidator&);

JsonReadResult ReadJsonWith(FileReader reader, const std::string& path,
                            const std::function<bool(const nlohmann::ordered_json&)>& accept) {
  // The validator keeps what it parsed, so the accepted copy (file or backup) is not parsed twice.
  std::optional<nlohmann::ordered_json> parsed;
  ReadResult read = reader(path, [&](const std::string& bytes) {
    // Runs once per copy tried, so a good backup replaces whatever the rejected main file left
    // here.
    parsed = ParseJson(bytes);
    return parsed.has_value() && (!accept || accept(*parsed));
  });
  JsonReadResult result;
  result.status = read.status;
  result.fromBackup = read.fromBackup;
  result.message = std::move(read.message);
  // Ok means the validator accepted a copy, so parsed holds a value here.
  if (read.status == ReadStatus::Ok) result.value = std::move(*parsed);
  return result;
}

bool IsNumberByte(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// A number token whose value is beyond a double (1e400); one that only underflows (1e-400) reads as 0.
bool Overflows(std::string_view token) {
  double value = 0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  // from_chars gives this same code for too large and too small, so the exponent's sign decides:
  // "1e400" overflows, "1e-400" does not.
  if (ec != std::errc::result_out_of_range) return false;
  const size_t e = token.find_first_of("eE");
  return e == std::string_view::npos || e + 1 >= token.size() || token[e + 1] != '-';
}

// One pass over the text outside its strings: false when arrays and objects nest deeper than
// kMaxJsonDepth; *patched holds the text with every overflowing number written as null, or stays
// empty when there is none.
bool ScanJson(std::string_view text, std::string* patched) {
  int depth = 0;
  size_t copied = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        // Skips the escaped character, so \" does not end the string and brackets after it are not
        // counted.
        if (text[i] == '\\') ++i;
      }
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      size_t end = i;
      while (end < text.size() && IsNumberByte(text[end])) ++end;
      if (Overflows(text.substr(i, end - i))) {
        // For [1e400,2] this appends "[" and then "null", and copied becomes 6; the tail ",2]" is
        // added after the loop, giving [null,2].
        patched->append(text.substr(copied, i - copied));
        patched->append("null");
        copied = end;
      }
      // The loop's ++i then lands on the first byte after the number.
      i = end - 1;
    }
  }
  if (copied > 0) patched->append(text.substr(copied));
  return true;
}

template <class Json>
std::optional<Json> Parse(std::string_view text) {
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  std::string patched;
  if (!ScanJson(text, &patched)) return std::nullopt;
  // The view now points into patched, which must outlive the parse below.
  if (!patched.empty()) text = patched;
  try {
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error comes back as a discarded value.
    if (value.is_discarded()) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<nlohmann::ordered_json> ParseJson(std::string_view text) {
  return Parse<nlohmann::ordered_json>(text);
}

std::optional<nlohmann::json> ParseJsonUnordered(std::string_view text) {
  return Parse<nlohmann::json>(text);
}

std::string DumpCompact(const nlohmann::ordered_json& value) {
  // Indent -1 keeps it on one line, and the replace handler stops invalid UTF-8 from throwing.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string DumpCompact(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

JsonReadResult ReadJsonFile(const std::string& path,
                            const std::function<bool(const nlohmann::ordered_json&)>& accept) {
  return ReadJsonWith(ReadFileChecked, path, accept);
}

JsonReadResult PeekJsonFile(const std::string& path,
                            const std::function<bool(const nlohmann::ordered_json&)>& accept) {
  return ReadJsonWith(PeekFileChecked, path, accept);
}

bool WriteJsonFile(const std::string& path, const nlohmann::ordered_json& value) {
  return WriteFileAtomic(path, DumpCompact(value));
}

}  // namespace kelpa
