// Reading the roster text asset: a header line, then one surfer a line, fields separated by ",".

#include <charconv>
#include <string_view>
#include <vector>

#include "competition/surfers_manager.h"
#include "platform/core/log.h"
#include "platform/storage/file_io.h"

namespace kelpa {
namespace {

// Only the column names of the number fields reach an error message, but the list covers the whole
// row so that a column index can be used on it directly.
constexpr const char* kColumnNames[SurfersManager::kRosterColumns] = {
    "name",  "height",  "weight",   "country", "isGoofy",  "agility",  "durability",
    "power", "technic", "avgScore", "body",    "playable", "wetColor", "pantsColor",
};

// Gives one part more than there are separators: "a,,b" gives "a", "" and "b", and empty text
// gives one empty part. The parts are views into `text`, so the text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The whole field has to be the number: "12a" stops before its end and fails, as do an empty field
// and a value too large for int. The sign is removed first because from_chars takes a minus but no
// plus.
bool ParseInt(std::string_view text, int& value) {
  if (text.starts_with('+')) text.remove_prefix(1);  // a decimal integer may carry its sign
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

// Stops at the first fault and then returns no roster at all, so a caller never sees a partly read
// one.
std::optional<std::vector<Surfers>> SurfersManager::ParseRoster(const std::string& text, std::string* error) {
  auto fail = [error](int lineNo, const std::string& what) {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };
  const std::vector<std::string_view> lines = Split(text, '\n');
  std::vector<Surfers> roster;
  for (size_t i = 1; i < lines.size(); ++i) {
    const int lineNo = static_cast<int>(i) + 1;  // as an editor numbers it, the header being line 1
    std::string_view line = lines[i];
    if (line.ends_with('\r')) line.remove_suffix(1);  // a checkout with Windows line ends
    if (line.empty()) return fail(lineNo, "empty line (the roster ends with its last surfer, no empty line)");
    const std::vector<std::string_view> cols = Split(line, ',');
    // Columns beyond the expected count are accepted and ignored; only a short row is refused.
    if (cols.size() < static_cast<size_t>(kRosterColumns)) {
      return fail(lineNo,
                  std::to_string(cols.size()) + " columns, " + std::to_string(kRosterColumns) + " expected");
    }
    Surfers s;
    s.name = std::string(cols[0]);
    s.height = std::string(cols[1]);
    s.weight = std::string(cols[2]);
    s.country = std::string(cols[3]);
    // The match is exact, case included; other text simply gives false.
    s.isGoofy = cols[4] == "Goofy";
    // The order here must follow the columns: column 5 goes to agility, and so on up to column 10
    // for body.
    int* const numbers[] = {&s.agility, &s.durability, &s.power, &s.technic, &s.avgScore, &s.body};
    for (int c = 5; c <= 10; ++c) {
      if (!ParseInt(cols[c], *numbers[c - 5])) {
        return fail(lineNo, std::string("column ") + kColumnNames[c] + " \"" + Log::Excerpt(cols[c], 40) +
                                "\" is not a whole number");
      }
    }
    s.playable = std::string(cols[11]);
    s.wetColor = std::string(cols[12]);
    s.pantsColor = std::string(cols[13]);
    s.index = static_cast<int>(roster.size());
    if (std::string bad = s.OutOfRange(); !bad.empty()) return fail(lineNo, bad);
    roster.push_back(std::move(s));
  }
  // An empty text also ends here, as one header line with no surfers after it.
  if (roster.size() != static_cast<size_t>(kSurferCount)) {
    return fail(static_cast<int>(lines.size()),
                std::to_string(roster.size()) + " surfers, " + std::to_string(kSurferCount) + " expected");
  }
  return roster;
}

std::optional<std::string> SurfersManager::LoadRosterText(const std::string& path, std::string* error) {
  std::string why;
  std::optional<std::string> text = ReadRegularFile(path, kMaxStoredFileBytes, &why);
  if (!text) {
    if (error) *error = path + ": cannot be read (" + why + ")";
    return std::nullopt;
  }
  // The parsed roster is dropped: parsing serves as a check, and the caller gets the raw text
  // back.
  if (!ParseRoster(*text, &why)) {
    if (error) *error = path + " " + why;
    return std::nullopt;
  }
  return text;
}

}  // namespace kelpa
