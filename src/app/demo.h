#pragma once
// The short headless run tools/run shows when there is no display: a player's way from the launch
// logos through the menus to a ride, under a built-in script, every command and screen written out
// as it comes, and the rides at the end.

#include <iosfwd>
#include <vector>

#include "app/options.h"
#include "app/script.h"
#include "platform/core/engine.h"

namespace kelpa {

class RideBot;
class SpotConfigs;

class Demo {
 public:
  // Makes the run a headless bot run from the launch scene (seed 3 unless --seed says otherwise).
  static void Prepare(Options& options);
  static std::vector<ScriptCommand> Commands();
  // Writes each screen's name as it opens.
  class ScreenEcho : public EngineSystem {
   public:
    explicit ScreenEcho(std::ostream& out) : out_(out) {}
    void OnSceneLoaded() override;

   private:
    std::ostream& out_;
  };
  // What the run ended with: frames, game time, and each ride the bot saw end.
  static void Report(std::ostream& out, int status, const RideBot& bot, const SpotConfigs& spots);
};

}  // namespace kelpa
