#pragma once
// The language the system prefers, among those the game has texts for: "ja" or "en".

#include <string>

namespace kelpa {

// The first of the system's preferred languages the game speaks; "en" when none is.
std::string SystemLanguage();

}  // namespace kelpa
