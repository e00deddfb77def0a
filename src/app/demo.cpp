#include "app/demo.h"

#include <cassert>
#include <iostream>
#include <ostream>
#include <string>

#include "app/bot.h"
#include "content/spot_config.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace kelpa {
namespace {

// A real spot, ridden by the autopilot from paddling to the end of the ride.
constexpr const char* kDemoScene = "Ocean1";
constexpr uint64_t kDemoSeed = 3;

// Long enough for the first wave to be ridden out and the next one to come in.
constexpr const char* kDemoScript = R"(
expect scene Ocean1
wait 40
expect scene Ocean1
)";

}  // namespace

void Demo::Prepare(Options& options) {
  if (!options.script.empty())
    Log::Warning("--demo runs its own script; --script " + options.script + " is ignored");
  std::cout << "The demo lets the autopilot ride a wave at Snapper Rocks, headless, as the end-to-end tests\n"
               "do: it paddles when the face lifts the board, stands up and rides down the line until the\n"
               "ride ends. Each line below is a command of its script as it starts, with the frame and the\n"
               "game time it starts at.\n";
  options.headless = true;
  options.noRender = true;
  options.bot = true;
  options.scene = kDemoScene;
  if (!options.seed) options.seed = kDemoSeed;
  options.script.clear();
}

std::vector<ScriptCommand> Demo::Commands() {
  std::vector<ScriptCommand> commands;
  std::string error;
  [[maybe_unused]] const bool ok = Script::Parse(kDemoScript, commands, error);
  assert(ok && "the demo's own script parses");
  return commands;
}

void Demo::Report(std::ostream& out, int status, const RideBot& bot, const SpotConfigs& spots) {
  const SpotConfig* spot = spots.ForScene(kDemoScene);
  out << "The demo ran " << Time::frameCount() << " frames (" << Time::time() << " s of game time) at "
      << (spot ? spot->name : std::string(kDemoScene)) << " and ended with status " << status << ".\n";
  if (bot.rideEnds().empty()) {
    out << "No ride ended.\n";
    return;
  }
  out << "The rides:\n";
  for (const std::string& line : bot.rideEnds()) out << "  " << line << '\n';
  out << bot.Summary() << '\n';
}

}  // namespace kelpa
