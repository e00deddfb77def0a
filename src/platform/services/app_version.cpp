/*
 * Hands out the KELPA_VERSION text set at compile time.
 */
#include "platform/services/app_version.h"

namespace kelpa {

std::string AppVersionName() {
  return KELPA_VERSION;
}

}  // namespace kelpa
