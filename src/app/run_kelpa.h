#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kelpa {

class GameContent;

// Registers the scenes a program knows, made from `content` (the game loads it; a program with
// scenes of its own may leave it empty); false with a message naming the bad file or entry.
using SceneRegistrar = std::function<bool(const std::shared_ptr<GameContent>& content, std::string& error)>;

// The whole program: options, the scenes (registerScenes runs once the options ask for a run),
// start-up, the frame loop with the scripted driver, shut-down. Returns the exit status: 0 done,
// 1 a script expectation failed, 2 bad options, a bad script, bad content or no start scene.
int RunKelpa(int argc, char** argv, const SceneRegistrar& registerScenes);

}  // namespace kelpa
