#pragma once
#include <string>

namespace kelpa {

// Path of a content file shipped with the game ("data/spots.json"): $KELPA_CONTENT_DIR, then the
// folder beside the executable's parent, then the source tree the game was built from.
std::string ContentPath(const std::string& relative);

}  // namespace kelpa
