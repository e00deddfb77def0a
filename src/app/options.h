#pragma once
// The command line of kelpa. Every option is one row of the table in options.cpp (name, argument,
// help line, the field it sets), so adding one is a field here and a row there.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kelpa {

// A drawable size in pixels, as "WxH".
struct WindowSize {
  int width = 0;
  int height = 0;
};

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;           // offscreen renderer, dummy audio, virtual clock
  bool noRender = false;           // the null renderer: nothing is drawn
  bool demo = false;               // the short headless demo of tools/run
  std::string scene;               // start scene; empty: "Launch"
  std::optional<uint64_t> seed;    // empty: drawn from the system and logged
  std::string dataDir;             // empty: $KELPA_DATA_DIR, then SDL's pref path
  std::string lang;                // "en" or "ja"; empty: the system language
  std::string log;                 // engine log file
  std::string script;              // scripted driver
  bool bot = false;                // autopilot on the ride buttons from the start
  bool botHuman = false;           // the autopilot held to a person's reaction and press rate
  bool checkInvariants = false;    // the shared state checked after every scene load
  std::optional<uint64_t> monkey;  // random taps on every screen from this seed
  std::string botStyle;            // the maneuver the autopilot favours; empty: mixed
  std::string botAir;              // the kind of air the autopilot aims its fourth air of a ride at
  std::optional<int64_t> surfer;   // roster entry a ride started with --scene is surfed as
  bool mirror = false;             // every wave breaks the other way (Global::mirror)
  std::string mode;                // tour|scoreattack|free|recording for a scene started with --scene
  std::optional<int64_t> frames;   // stop after this many frames
  std::optional<double> seconds;   // stop after this many seconds (virtual ones when headless)
  std::optional<WindowSize> size;  // window (or offscreen frame) size; empty: 1280x720
  std::string record;              // video of the run
  std::string waveChart;           // PNG chart of the wave's joints
  bool viewReport = false;         // log whether each frame of a ride showed the surfer (app/view_report.h)
  std::string exportAudio;         // folder for the WAV files of every clip
  std::string recordInput;         // ride buttons recorded per fixed step
  std::string replay;              // ride buttons played back from a recording
};

// Parses argv[1..]. On a bad option returns false with a message naming it.
bool ParseOptions(std::span<char* const> args, Options& options, std::string& error);

// The --help text: a usage line and one line per option.
std::string OptionsHelp();

}  // namespace kelpa
