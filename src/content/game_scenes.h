#pragma once
#include <memory>
#include <string>

namespace kelpa {

class GameContent;

// Loads `content` when it is not loaded yet and registers every scene of the game with the
// engine; the scene builders share `content`. False with a message naming the bad file or entry.
bool RegisterGameScenes(const std::shared_ptr<GameContent>& content, std::string* error);

}  // namespace kelpa
