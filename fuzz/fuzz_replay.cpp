// An input recording (--replay FILE): any text is read or refused naming its line, and a recording
// that reads writes out as one that reads back the same.

#include "fuzz_common.h"
#include "input/replay_file.h"

using namespace kelpa;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReplayFile file;
  std::string error;
  if (!ReplayFile::Parse(fuzz::AsText(data, size), "fuzz.replay", &file, &error)) {
    if (!fuzz::Printable(error)) fuzz::Broken("an error that prints raw bytes");
    return 0;
  }
  ReplayFile again;
  if (!ReplayFile::Parse(file.Serialize(), "again.replay", &again, &error))
    fuzz::Broken("written back: " + error);
  if (again.TotalSteps() != file.TotalSteps() || again.rides.size() != file.rides.size() ||
      again.seed != file.seed || again.scene != file.scene) {
    fuzz::Broken("written back differently");
  }
  return 0;
}
