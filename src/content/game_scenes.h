#pragma once
#include <string>

namespace kelpa {

// Loads the content the scenes need (data/spots.json) and registers every scene of the game with
// the engine. Returns false with a message naming the bad file or entry.
bool RegisterGameScenes(std::string* error);
// The roster asset's text, read and checked by RegisterGameScenes (empty before).
const std::string& GameRosterText();

}  // namespace kelpa
