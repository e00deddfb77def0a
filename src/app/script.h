#pragma once
// A driver script: one command a line, parsed whole before the run so a typo stops it at once.
//
//   wait S                 S game seconds pass
//   frames N               N frames run
//   tap PATH               press, release and click the button on the object at PATH ("UI Root/BtnA")
//   press PATH / release PATH
//   until scene NAME [S]   frames run until NAME is the active scene; fails after S seconds (60)
//   expect scene NAME
//   expect text PATH TEXT  TEXT is the rest of the line, exactly (a PATH with blanks is "quoted";
//                          \n in TEXT is a line break)
//   expect global FIELD VALUE
//   bot on|off
//   dump FILE.json / screenshot FILE.png
//   quit
// Blank lines and lines starting with # are skipped.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelpa {

struct ScriptCommand {
  enum class Op {
    Wait,
    Frames,
    Tap,
    Press,
    Release,
    UntilScene,
    ExpectScene,
    ExpectText,
    ExpectGlobal,
    Bot,
    Dump,
    Screenshot,
    Key,
    Pad,
    Click,
    Quit
  };

  Op op = Op::Quit;
  int line = 0;        // 1-based line in the script
  std::string source;  // the line as written
  std::string path;    // object path, scene name, global field or file
  std::string text;    // expected text or value
  double seconds = 0;  // wait, until timeout
  int64_t frames = 0;
  bool on = false;  // bot
};

class Script {
 public:
  static constexpr double kDefaultUntilSeconds = 60;
  // Longest wait or until limit: a day of game time, far more than a whole tour takes; a longer one is
  // a typo that would keep a headless run going for ever.
  static constexpr double kMaxSeconds = 86400;
  // Most frames one command runs: a day at 60 frames a second.
  static constexpr int64_t kMaxFrames = 86400 * 60;
  // Largest script file read: scripts are a few hundred lines.
  static constexpr size_t kMaxFileBytes = size_t{1} << 20;

  // Parses the whole text; on the first bad line returns false with an error naming its number and
  // its text. Scene names must be registered and global fields must exist.
  static bool Parse(std::string_view text, std::vector<ScriptCommand>& commands, std::string& error);

  // Reads (a regular file of at most kMaxFileBytes) and parses a file; the error names the file as well.
  static bool Load(const std::string& path, std::vector<ScriptCommand>& commands, std::string& error);
};

}  // namespace kelpa
