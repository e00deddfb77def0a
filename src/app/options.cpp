/*
 * Reads the command line and writes the help text, both from one table. A row names an option, the
 * form of its value and the Options member it fills; the member's type picks the parser, so a new
 * option of a known type needs a row and a member but no parsing code. ParseOptions finds the row
 * for each word and hands the value to Apply, which checks and stores it, while OptionsHelp walks
 * the same rows. The first error stops the parse with a message, and options read before it stay
 * stored.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <variant>
#include <vector>

namespace kelpa {
namespace {

using Field = std::variant<bool Options::*, std::string Options::*, std::optional<uint64_t> Options::*,
                           std::optional<int64_t> Options::*, std::optional<double> Options::*,
                           std::optional<WindowSize> Options::*>;

// Sizes a window can sensibly have: from a phone held upright to a wide monitor.
constexpr int kMinSide = 160;
constexpr int kMaxSide = 8192;

// arg: empty for a flag; "a|b" lists the only values allowed; "FILE.ext" asks for that extension.
struct OptionSpec {
  std::string_view name;
  std::string_view arg;
  std::string_view help;
  // The type of the member held here decides how the value is converted: Apply visits it to choose
  // the branch.
  Field field;
};

// Built on the first call and shared after that. The order of the rows is the order of the help
// text.
const std::vector<OptionSpec>& Table() {
  static const std::vector<OptionSpec> table = {
      {"--help", "", "list the options and exit", &Options::help},
      {"--version", "", "print the version and exit", &Options::version},
      {"--headless", "", "no window: offscreen renderer, dummy audio, virtual clock, as fast as it can",
       &Options::headless},
      {"--no-render", "", "draw nothing (fastest; with --headless for long runs without screenshots)",
       &Options::noRender},
      {"--scene", "NAME", "start in this scene instead of \"Launch\"", &Options::scene},
      {"--seed", "N", "seed of every random draw (default: a fresh seed, written to the log)",
       &Options::seed},
      {"--data-dir", "DIR", "data folder for saves and settings (default: $KELPA_DATA_DIR, then the user's)",
       &Options::dataDir},
      {"--lang", "en|ja", "language of the game's texts (default: the system language)", &Options::lang},
      {"--log", "FILE", "also write the engine log to this file", &Options::log},
      {"--script", "FILE", "drive the game with the commands of this script", &Options::script},
      {"--bot", "", "an autopilot presses the ride buttons", &Options::bot},
      {"--bot-human", "",
       "the autopilot held to a person's limits: reaction 0.25 s, presses of 0.1 s, 4 a second (implies "
       "--bot)",
       &Options::botHuman},
      {"--bot-style", "cutback|offthelip|slash|floater|aerial|tube|mixed",
       "the maneuver the autopilot of --bot favours (default: mixed, which varies them in a ride)",
       &Options::botStyle},
      {"--bot-air", "basicfs|basicbs|alleyfs|alleybs|rodeo|kerrupt|sushiroll|superman|method",
       "with --bot, the kind of air the autopilot sets up (implies --bot-style aerial)", &Options::botAir},
      {"--surfer", "N",
       "surf a ride started with --scene as entry N of data/surfers.csv (0 the first; default 0)",
       &Options::surfer},
      {"--check-invariants", "",
       "after every scene load check the board counts, the power gauge, the managers and the save files "
       "(exit 1 when one is broken) and log the resident memory",
       &Options::checkInvariants},
      {"--monkey", "SEED",
       "random taps on whatever screen is shown and random holds of the ride buttons, from their own seed "
       "(each logged as the script line that repeats it)",
       &Options::monkey},
      {"--mirror", "", "every wave breaks the other way (mirror mode)", &Options::mirror},
      {"--mode", "tour|scoreattack|free|recording",
       "the game mode of a scene started with --scene (default free; tour plays save slot 1)",
       &Options::mode},
      {"--frames", "N", "stop after N frames", &Options::frames},
      {"--seconds", "S", "stop after S seconds (game seconds when headless)", &Options::seconds},
      {"--size", "WxH", "window (or offscreen frame) size in pixels (default 1280x720)", &Options::size},
      {"--record", "FILE.mp4", "record the run as a video: frames and sound into an MP4 file",
       &Options::record},
      {"--record-input", "FILE", "record the ride buttons of every fixed step into FILE",
       &Options::recordInput},
      {"--replay", "FILE", "play the ride buttons back from a recording (same scene and seed)",
       &Options::replay},
      {"--export-audio", "DIR", "write every sound effect and music track as a WAV file into DIR, then exit",
       &Options::exportAudio},
      {"--wave-chart", "FILE.png", "write a chart of the wave's joints over the run (one row per 0.1 s)",
       &Options::waveChart},
      {"--view-report", "",
       "log at the end how often the surfer was in view and out of the water in the rides",
       &Options::viewReport},
      {"--demo", "", "a short headless run that tells what it does (tools/run without a display)",
       &Options::demo},
  };
  return table;
}

std::string Quoted(std::string_view s) {
  return "'" + std::string(s) + "'";
}

// Stores value into the option's field; false with a message when it does not fit.
bool Apply(const OptionSpec& spec, std::string_view value, Options& o, std::string& error) {
  const std::string prefix = std::string(spec.name) + " ";
  if (spec.arg.find('|') != std::string_view::npos) {
    bool allowed = false;
    // Walks the alternatives between the bars. For "en|ja" the first bar is at 2 and gives "en";
    // from 3 there is none, so bar becomes 5, the length, and gives "ja"; start is then 6 and the
    // loop ends. Only a whole alternative matches, so "e" is refused.
    for (size_t start = 0; start <= spec.arg.size();) {
      const size_t bar = std::min(spec.arg.find('|', start), spec.arg.size());
      if (spec.arg.substr(start, bar - start) == value) allowed = true;
      start = bar + 1;
    }
    if (!allowed) {
      error = prefix + "takes " + std::string(spec.arg) + ", not " + Quoted(value);
      return false;
    }
  }
  if (const size_t dot = spec.arg.rfind('.'); dot != std::string_view::npos) {
    const std::string_view ext = spec.arg.substr(dot);
    // The extension is compared letter for letter, and something must stand before it: "a.mp4"
    // passes, ".mp4" and "a.MP4" do not.
    if (value.size() <= ext.size() || value.substr(value.size() - ext.size()) != ext) {
      error = prefix + "needs a file name ending in " + std::string(ext) + ", not " + Quoted(value);
      return false;
    }
  }
  return std::visit(
      [&](auto member) {
        using T = std::remove_reference_t<decltype(o.*member)>;
        const char* end = value.data() + value.size();
        if constexpr (std::is_same_v<T, bool>) {
          // Being present is a flag's whole value: ParseOptions passes an empty one here and has
          // already refused a form such as "--bot=1".
          o.*member = true;
        } else if constexpr (std::is_same_v<T, std::string>) {
          // Reached by "--scene=" or by an empty argument after the option.
          if (value.empty()) {
            error = prefix + "needs a value";
            return false;
          }
          o.*member = std::string(value);
        } else if constexpr (std::is_same_v<T, std::optional<WindowSize>>) {
          WindowSize size;
          const size_t x = value.find('x');
          // mid is where the width has to end: at the x, or at the end of the value when there is
          // none. In "1280x720" the x is at 4, so the width is read from 0 up to 4 and the height
          // from 5 on.
          const char* mid = value.data() + (x == std::string_view::npos ? value.size() : x);
          auto [p1, e1] = std::from_chars(value.data(), mid, size.width);
          // With no x, mid + 1 would lie past the end of the value, so an error is filled in
          // instead of parsing from there.
          auto [p2, e2] = x == std::string_view::npos
                              ? std::from_chars_result{end, std::errc::invalid_argument}
                              : std::from_chars(mid + 1, end, size.height);
          // Both parts must be read to their ends, so "1280x720p" is refused. The parse errors are
          // tested first, so the limits are applied only to numbers that were read.
          if (e1 != std::errc() || p1 != mid || e2 != std::errc() || p2 != end || size.width < kMinSide ||
              size.height < kMinSide || size.width > kMaxSide || size.height > kMaxSide) {
            error = prefix + "needs WIDTHxHEIGHT in pixels, each " + std::to_string(kMinSide) + " to " +
                    std::to_string(kMaxSide) + ", not " + Quoted(value);
            return false;
          }
          o.*member = size;
        } else if constexpr (std::is_same_v<T, std::optional<double>>) {
          double v = 0;
          auto [p, ec] = std::from_chars(value.data(), end, v);
          // from_chars reads "inf", "nan" and a minus sign without an error, so finiteness and
          // sign need tests of their own.
          if (ec != std::errc() || p != end || !std::isfinite(v) || v < 0) {
            error = prefix + "needs a number of seconds (0 or more), not " + Quoted(value);
            return false;
          }
          o.*member = v;
        } else {
          typename T::value_type v = 0;
          auto [p, ec] = std::from_chars(value.data(), end, v);
          bool negative = false;
          // An unsigned type cannot be below 0, and from_chars refuses a minus sign for it. A
          // signed type reads "-5" without an error, so it needs this test.
          if constexpr (std::is_signed_v<typename T::value_type>) negative = v < 0;
          if (ec != std::errc() || p != end || negative) {
            error = prefix + "needs a whole number (0 or more), not " + Quoted(value);
            return false;
          }
          o.*member = v;
        }
        return true;
      },
      spec.field);
}

}  // namespace

// args must not hold the program's name, since a word that is not an option is an error. An option
// given twice keeps its last value. Only the member of the option named is stored; what one option
// implies for another is not worked out here.
bool ParseOptions(std::span<char* const> args, Options& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view word = args[i];
    std::optional<std::string_view> inlineValue;
    // The first = splits the word, so "--log=a=b" gives the value "a=b".
    if (const size_t eq = word.find('='); word.starts_with("--") && eq != std::string_view::npos) {
      inlineValue = word.substr(eq + 1);
      word = word.substr(0, eq);
    }
    if (word == "-h") word = "--help";
    const auto& table = Table();
    auto spec = std::find_if(table.begin(), table.end(), [&](const OptionSpec& s) { return s.name == word; });
    if (spec == table.end()) {
      error =
          word.starts_with("-") ? "unknown option " + Quoted(word) : "unexpected argument " + Quoted(word);
      return false;
    }
    // An empty arg marks a flag, so the word after it is left to be read as an option of its own.
    if (spec->arg.empty()) {
      if (inlineValue) {
        error = std::string(spec->name) + " takes no value";
        return false;
      }
      if (!Apply(*spec, "", options, error)) return false;
      continue;
    }
    std::string_view value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // The next word is taken whatever it looks like, so "--seconds -1" gets the message about
      // seconds, not one about an unknown option.
      value = args[++i];
    } else {
      error = std::string(spec->name) + " needs " + std::string(spec->arg);
      return false;
    }
    if (!Apply(*spec, value, options, error)) return false;
  }
  return true;
}

std::string OptionsHelp() {
  std::string out =
      "Usage: kelpa [options]\n"
      "KELPA Pro Surf. Without --scene it starts at the launch scene \"Launch\" (in a window unless "
      "--headless).\n\nOptions:\n";
  // A long list of values would push every help text right: such an option has its own line.
  constexpr size_t kWidest = 28;
  auto leftOf = [](const OptionSpec& s) {
    return s.arg.empty() ? std::string(s.name) : std::string(s.name) + " " + std::string(s.arg);
  };
  size_t width = 0;
  for (const OptionSpec& s : Table()) {
    // The column is as wide as the longest entry of at most 28 characters, here "--wave-chart
    // FILE.png" with 21. The entry of --mode has 38 and is left out, so it does not widen the
    // column.
    if (leftOf(s).size() <= kWidest) width = std::max(width, leftOf(s).size());
  }
  for (const OptionSpec& s : Table()) {
    std::string left = leftOf(s);
    // An entry longer than the column goes on a line of its own. left is then emptied, so the
    // resize below makes it pure padding and the help text still starts in the same column.
    if (left.size() > width) {
      out += "  " + left + "\n";
      left.clear();
    }
    left.resize(width, ' ');
    out += "  " + left + "  " + std::string(s.help) + "\n";
  }
  out +=
      "\nExit status: 0 done, 1 a script expectation failed, 2 bad options, a bad script, a bad data file "
      "or\n"
      "no start scene, 3 no window, graphics context or font (the message says what to install or set).\n";
  return out;
}

}  // namespace kelpa
