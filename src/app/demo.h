#pragma once
// The short headless run tools/run shows when there is no display: a small scene of its own driven
// by a built-in script, every command written out as it runs, and a summary at the end.

#include <iosfwd>
#include <vector>

#include "app/options.h"
#include "app/script.h"

namespace kelpa {

class Demo {
 public:
  // Makes the run a headless one in the demo's scene (registered here, so other runs never list it).
  static void Prepare(Options& options);
  static std::vector<ScriptCommand> Commands();
  // What the run ended with: frames, game time, scene and every label; called before the objects go.
  static void Report(std::ostream& out, int status);
};

}  // namespace kelpa
