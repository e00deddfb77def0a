#pragma once
// The version name of the running application, from the build's project version.

#include <string>

namespace kelpa {

std::string AppVersionName();

}  // namespace kelpa
