// data/spots.json: any text is read or refused with an error naming the entry, never a crash or an
// exception, and never a value the rides cannot run with.

#include "content/spot_config.h"
#include "fuzz_common.h"

using namespace kelpa;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SpotConfigs spots;
  std::string error;
  if (!spots.Parse(fuzz::AsText(data, size), "spots.json", &error)) {
    if (!fuzz::Printable(error)) fuzz::Broken("an error that prints raw bytes");
  }
  return 0;
}
