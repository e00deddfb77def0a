#pragma once
// The short headless run tools/run shows when there is no display: the autopilot rides a wave at a
// real spot under a built-in script, every command written out as it runs, and the rides at the end.

#include <iosfwd>
#include <vector>

#include "app/options.h"
#include "app/script.h"

namespace kelpa {

class RideBot;
class SpotConfigs;

class Demo {
 public:
  // Makes the run a headless bot run in the demo's ride scene (seed 3 unless --seed says otherwise).
  static void Prepare(Options& options);
  static std::vector<ScriptCommand> Commands();
  // What the run ended with: frames, game time, and each ride the bot saw end.
  static void Report(std::ostream& out, int status, const RideBot& bot, const SpotConfigs& spots);
};

}  // namespace kelpa
