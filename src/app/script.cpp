/*
 * Turns the text of a driver script into a list of commands, one per line that is neither blank
 * nor a comment, and checks as much as it can before anything runs. Load reads the file and hands
 * its text to Parse, which cuts it into lines; ParseLine picks the command by its first word, and
 * the small helpers consume the rest of the line from left to right. The first bad line ends the
 * parse, and its reason travels up through the error string, gaining the line number and then the
 * file name. Scene names are looked up in the engine here, so scenes must be registered before a
 * script that names one is parsed.
 */
#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/global_fields.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/file_io.h"

namespace kelpa {
namespace {

using Op = ScriptCommand::Op;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

// The result is a view into the caller's text, so it may be used only as long as that text lives.
std::string_view Trim(std::string_view s) {
  s = TrimLeft(s);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the first word of s (a "quoted" word may hold blanks); rest is what follows it, untrimmed.
bool NextWord(std::string_view s, std::string& word, std::string_view& rest, std::string& error) {
  // s is a copy of the view, so callers may pass the same variable as s and rest to step along a
  // line. An empty or blank line yields an empty word and still returns true; callers that need a
  // word test for that themselves.
  s = TrimLeft(s);
  if (!s.empty() && s.front() == '"') {
    const size_t close = s.find('"', 1);
    if (close == std::string_view::npos) {
      error = "a quote is not closed";
      return false;
    }
    word = std::string(s.substr(1, close - 1));
    rest = s.substr(close + 1);
    // Refuses input such as "a"b, where the end of the word would be unclear. On success, rest is
    // therefore either empty or begins with a blank, in the quoted and the plain case alike.
    if (!rest.empty() && !IsBlank(rest.front())) {
      error = "a blank must follow the closing quote";
      return false;
    }
    return true;
  }
  size_t end = 0;
  while (end < s.size() && !IsBlank(s[end])) ++end;
  word = std::string(s.substr(0, end));
  rest = s.substr(end);
  return true;
}

bool ParseSeconds(std::string_view s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The pointer check refuses trailing characters, so "5s" fails although 5 was read. from_chars
  // also accepts "inf" and "nan", which isfinite turns away. out may have been written even when
  // this returns false.
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out) && out >= 0 &&
         out <= Script::kMaxSeconds;
}

// Whole numbers only: "1.5" stops at the point and fails, and a value too big for 64 bits comes
// back as an error code rather than wrapped.
bool ParseCount(std::string_view s, int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= 0 && out <= Script::kMaxFrames;
}

// "\n" is a line break and "\\" a backslash; any other backslash stays as written.
std::string Unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Pairs are consumed from the left, so a backslash, a backslash and an n give one backslash
    // and a plain n, not a line break. A lone backslash at the very end has no partner and is
    // kept.
    if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\')) {
      out += s[i + 1] == 'n' ? '\n' : '\\';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The rest of a line taken as one path: "quoted", or everything up to trailing blanks.
bool ParsePathRest(std::string_view rest, std::string& path, std::string& error,
                   std::string_view missing = "an object path is missing") {
  rest = Trim(rest);
  if (!rest.empty() && rest.front() == '"') {
    std::string_view after;
    if (!NextWord(rest, path, after, error)) return false;
    if (!Trim(after).empty()) {
      error = "nothing may follow the quoted path";
      return false;
    }
  } else {
    // Unquoted blanks inside the path are kept, so tap Main Menu/Play names one object; quotes are
    // needed only when the path itself begins or ends with a blank.
    path = std::string(rest);
  }
  if (path.empty()) {
    error = std::string(missing);
    return false;
  }
  return true;
}

bool ParseFileRest(std::string_view rest, std::string_view ext, std::string& file, std::string& error) {
  if (!ParsePathRest(rest, file, error, "a file name is missing")) return false;
  // A name that is nothing but the extension is refused too, and the comparison is case-sensitive:
  // "a.PNG" does not pass for ".png".
  if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) {
    error = "the file name must end in " + std::string(ext);
    return false;
  }
  return true;
}

bool CheckScene(const std::string& name, std::string& error) {
  if (name.empty()) {
    error = "a scene name is missing";
    return false;
  }
  if (!Engine::SceneExists(name)) {
    error = "no scene named '" + name + "' is registered";
    return false;
  }
  return true;
}

bool NothingMore(std::string_view rest, std::string& error) {
  if (Trim(rest).empty()) return true;
  error = "unexpected '" + std::string(Trim(rest)) + "' at the end";
  return false;
}

bool ParseExpect(std::string_view rest, ScriptCommand& c, std::string& error) {
  std::string kind;
  if (!NextWord(rest, kind, rest, error)) return false;
  if (kind == "scene") {
    c.op = Op::ExpectScene;
    // The order matters: each NextWord moves rest forward, and && stops at the first failure so
    // that its message is the one reported.
    return NextWord(rest, c.path, rest, error) && CheckScene(c.path, error) && NothingMore(rest, error);
  }
  if (kind == "text") {
    c.op = Op::ExpectText;
    if (!NextWord(rest, c.path, rest, error)) return false;
    if (c.path.empty()) {
      error = "an object path is missing";
      return false;
    }
    // One blank separates the path from the text; every other character belongs to the text.
    if (!rest.empty()) rest.remove_prefix(1);
    // With two blanks after the path, the second belongs to the expected text, as do blanks at the
    // end of the line. No text at all is valid and expects an empty one.
    c.text = Unescape(rest);
    return true;
  }
  if (kind == "global") {
    c.op = Op::ExpectGlobal;
    if (!NextWord(rest, c.path, rest, error)) return false;
    const GlobalFields::Field* field = GlobalFields::Find(c.path);
    if (!field) {
      error = c.path.empty() ? "a field name is missing" : "Global has no field '" + c.path + "'";
      return false;
    }
    if (!rest.empty()) rest.remove_prefix(1);
    // A string field keeps its blanks because they are part of the value; for other kinds they are
    // only spacing.
    c.text = field->kind == GlobalFields::Kind::String ? std::string(rest) : std::string(Trim(rest));
    nlohmann::ordered_json value;
    // The parsed value is dropped: this is a check made early, and the command carries the text.
    if (!GlobalFields::ParseValue(*field, c.text, value)) {
      error = "'" + c.text + "' is not a value for " + c.path;
      return false;
    }
    return true;
  }
  error = "expect takes scene, text or global";
  return false;
}

// Fills c from one non-blank, non-comment line.
bool ParseLine(std::string_view line, ScriptCommand& c, std::string& error) {
  std::string word;
  std::string_view rest;
  if (!NextWord(line, word, rest, error)) return false;
  std::string arg;
  if (word == "wait") {
    c.op = Op::Wait;
    if (!NextWord(rest, arg, rest, error) || !NothingMore(rest, error)) return false;
    if (!ParseSeconds(arg, c.seconds)) {
      error = "wait needs a number of seconds from 0 to " + std::to_string(int(Script::kMaxSeconds));
      return false;
    }
    return true;
  }
  if (word == "frames") {
    c.op = Op::Frames;
    if (!NextWord(rest, arg, rest, error) || !NothingMore(rest, error)) return false;
    if (!ParseCount(arg, c.frames)) {
      error = "frames needs a whole number from 0 to " + std::to_string(Script::kMaxFrames);
      return false;
    }
    return true;
  }
  if (word == "tap" || word == "press" || word == "release") {
    c.op = word == "tap" ? Op::Tap : word == "press" ? Op::Press : Op::Release;
    return ParsePathRest(rest, c.path, error);
  }
  if (word == "until") {
    c.op = Op::UntilScene;
    if (!NextWord(rest, arg, rest, error)) return false;
    if (arg != "scene") {
      error = "until takes scene NAME [S]";
      return false;
    }
    if (!NextWord(rest, c.path, rest, error) || !CheckScene(c.path, error)) return false;
    // The default stands unless a limit follows the scene name. Unlike wait, a limit of 0 is
    // refused.
    c.seconds = Script::kDefaultUntilSeconds;
    if (!Trim(rest).empty()) {
      if (!NextWord(rest, arg, rest, error) || !NothingMore(rest, error)) return false;
      if (!ParseSeconds(arg, c.seconds) || c.seconds <= 0) {
        error = "the time limit of until must be a number of seconds above 0, at most " +
                std::to_string(int(Script::kMaxSeconds));
        return false;
      }
    }
    return true;
  }
  if (word == "expect") return ParseExpect(rest, c, error);
  if (word == "bot") {
    c.op = Op::Bot;
    if (!NextWord(rest, arg, rest, error) || !NothingMore(rest, error)) return false;
    if (arg != "on" && arg != "off") {
      error = "bot takes on or off";
      return false;
    }
    c.on = arg == "on";
    return true;
  }
  if (word == "dump") {
    c.op = Op::Dump;
    return ParseFileRest(rest, ".json", c.path, error);
  }
  if (word == "screenshot") {
    c.op = Op::Screenshot;
    return ParseFileRest(rest, ".png", c.path, error);
  }
  if (word == "key" || word == "pad") {
    c.op = word == "key" ? Op::Key : Op::Pad;
    if (!NextWord(rest, c.path, rest, error) || !NothingMore(rest, error)) return false;
    if (c.path.empty()) {
      error = word + " needs the name of a " + (word == "key" ? "key" : "pad button");
      return false;
    }
    return true;
  }
  if (word == "click") {
    c.op = Op::Click;
    return ParsePathRest(rest, c.path, error);
  }
  if (word == "quit") {
    c.op = Op::Quit;
    return NothingMore(rest, error);
  }
  error = "unknown command '" + word + "'";
  return false;
}

}  // namespace

// Replaces whatever commands held. After a failure it still holds the commands of the lines before
// the bad one, so the return value must be checked before using it.
bool Script::Parse(std::string_view text, std::vector<ScriptCommand>& commands, std::string& error) {
  commands.clear();
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    // A last line without a newline ends at the text's size. For "wait 1\nquit" (11 characters) nl
    // is 6, then 11; start becomes 12 and the loop ends.
    const size_t nl = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, nl - start);
    start = nl + 1;
    // Counted before blank lines and comments are skipped, so the number matches what an editor
    // shows.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    ScriptCommand c;
    c.line = number;
    c.source = std::string(line);
    std::string why;
    // Gets the untrimmed line, since trailing blanks count in the text of an expect.
    if (!ParseLine(line, c, why)) {
      error =
          "line " + std::to_string(number) + " \"" + Log::Excerpt(c.source) + "\": " + Log::Excerpt(why, 200);
      return false;
    }
    commands.push_back(std::move(c));
  }
  return true;
}

bool Script::Load(const std::string& path, std::vector<ScriptCommand>& commands, std::string& error) {
  std::string why;
  const std::optional<std::string> text = ReadRegularFile(path, kMaxFileBytes, &why);
  if (!text) {
    error = "cannot read the script " + path + ": " + why;
    return false;
  }
  if (!Parse(*text, commands, error)) {
    error = "script " + path + ", " + error;
    return false;
  }
  return true;
}

}  // namespace kelpa
