// prefs.json as the game reads it at start: any bytes load (or fall back to defaults) without a crash,
// and what was loaded saves to a file that loads again.

#include "fuzz_common.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"

using namespace kelpa;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = fuzz::ScratchFolder();
  DataFolder::Set(dir);
  const std::string file = dir + "/prefs.json";
  fuzz::RemoveWithCopies(file);
  fuzz::WriteFile(file, fuzz::AsText(data, size));
  Prefs::Reset();
  Prefs::Load();
  if (!Prefs::Save()) fuzz::Broken("the loaded prefs could not be saved");
  Prefs::Reset();
  if (Prefs::Load() != ReadStatus::Ok) fuzz::Broken("saved prefs did not load back");
  return 0;
}
