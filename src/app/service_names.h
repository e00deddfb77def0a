#pragma once
// The game's leaderboards and achievements as the game services know them, registered at start-up
// with their shown titles in English and Japanese.

namespace kelpa {

class GameServices;

void RegisterServiceNames(GameServices& services);

}  // namespace kelpa
