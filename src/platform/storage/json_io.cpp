#include "platform/storage/json_io.h"

#include <exception>

namespace kelpa {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

using FileReader = ReadResult (*)(const std::string&, const FileValidator&);

JsonReadResult ReadJsonWith(FileReader reader, const std::string& path,
                            const std::function<bool(const nlohmann::ordered_json&)>& accept) {
  // The validator keeps what it parsed, so the accepted copy (file or backup) is not parsed twice.
  std::optional<nlohmann::ordered_json> parsed;
  ReadResult read = reader(path, [&](const std::string& bytes) {
    parsed = ParseJson(bytes);
    return parsed.has_value() && (!accept || accept(*parsed));
  });
  JsonReadResult result;
  result.status = read.status;
  result.fromBackup = read.fromBackup;
  result.message = std::move(read.message);
  if (read.status == ReadStatus::Ok) result.value = std::move(*parsed);
  return result;
}

}  // namespace

std::optional<nlohmann::ordered_json> ParseJson(std::string_view text) {
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  try {
    nlohmann::ordered_json value =
        nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string DumpCompact(const nlohmann::ordered_json& value) {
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
