#pragma once
// The texts of the services' screens and dialogs in English and Japanese (keys "gs_..."), and the
// shown title of a leaderboard or achievement: the game's localised text under "gs_title_" + name
// when it loaded one, else the name spelt out ("KaitoWinsPipeline" -> "Kaito Wins Pipeline").

#include <cstdint>
#include <string>

namespace kelpa {

// Loads the tables; cheap to call again (each screen calls it when it opens).
void LoadServicesTexts();
std::string ServiceTitle(const std::string& name);
// "1,234,567": digits grouped by three, as a scoreboard shows them.
std::string FormatScore(int64_t value);

}  // namespace kelpa
