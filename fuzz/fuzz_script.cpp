// A --script file: any text is parsed or refused naming the line, and the error is safe to print.

#include <vector>

#include "app/script.h"
#include "fuzz_common.h"
#include "platform/core/engine.h"

using namespace kelpa;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool scenes = [] {
    fuzz::ScratchFolder();  // the log off stderr
    for (const char* name : {"Launch", "Title", "Ocean1"}) Engine::RegisterScene(name, [] {});
    return true;
  }();
  (void)scenes;
  std::vector<ScriptCommand> commands;
  std::string error;
  if (!Script::Parse(fuzz::AsText(data, size), commands, error)) {
    if (!error.starts_with("line ")) fuzz::Broken("an error without its line: " + error);
    if (!fuzz::Printable(error)) fuzz::Broken("an error that prints raw bytes");
  }
  return 0;
}
