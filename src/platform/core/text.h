#pragma once
// Case rules for names the player or a file may write in any case (scene names, spot scenes).
// ASCII only: every such name of the game is ASCII.

#include <string>
#include <string_view>

namespace kelpa {

std::string AsciiLower(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace kelpa
