#include "app/demo.h"

#include <cassert>
#include <iostream>
#include <ostream>
#include <string>

#include "app/bot.h"
#include "content/spot_config.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace kelpa {
namespace {

// The player's path from the start to a ride: the launch logos, the opening (skipped with a key as
// a player would), the title, free surf, a surfer, a spot, and the autopilot's ride there.
constexpr const char* kDemoScene = "Ocean1";
constexpr uint64_t kDemoSeed = 3;

// Long enough for the first wave to be ridden out and the next one to come in.
constexpr const char* kDemoScript = R"(
expect scene Launch
until scene Opening 15
wait 4
key Return
until scene Title 10
wait 1.5
click "UI Root/Modes/BtnFreeSurf"
until scene SurferSelect 10
wait 1.5
click "UI Root/BtnKaito"
until scene AreaSelect 10
wait 2
click AreaParent/Snapper
until scene Ocean1 10
wait 40
expect scene Ocean1
)";

}  // namespace

void Demo::Prepare(Options& options) {
  if (!options.script.empty())
    Log::Warning("--demo runs its own script; --script " + options.script + " is ignored");
  std::cout
      << "The demo walks a player's path headless, as the end-to-end tests do: the launch logos, the\n"
         "opening (skipped with a key), the title, free surf, a surfer and Snapper Rocks, where the\n"
         "autopilot paddles when the face lifts the board, stands up and rides the wave out. Each line\n"
         "below is a command of its script as it starts, with the frame and the game time it starts\n"
         "at, or a screen as it opens.\n";
  options.headless = true;
  options.noRender = true;
  options.bot = true;
  options.scene.clear();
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

void Demo::ScreenEcho::OnSceneLoaded() {
  if (Engine* engine = Engine::Current()) out_ << "  screen: " << engine->ActiveSceneName() << '\n';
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
