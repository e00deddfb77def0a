// The roster asset (surfers.csv): any text is read or refused with a line number, and every roster
// it accepts makes entries a save file would accept.

#include <nlohmann/json.hpp>

#include "competition/surfers_manager.h"
#include "fuzz_common.h"

using namespace kelpa;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto roster = SurfersManager::ParseRoster(std::string(fuzz::AsText(data, size)), &error);
  if (!roster) {
    if (!error.starts_with("line ")) fuzz::Broken("an error without its line: " + error);
    return 0;
  }
  if (roster->size() != SurfersManager::kSurferCount) fuzz::Broken("a roster of the wrong size");
  for (const Surfers& s : *roster) {
    if (std::string bad = Surfers::Problem(s.ToJson()); !bad.empty())
      fuzz::Broken("an entry a save refuses: " + bad);
  }
  return 0;
}
