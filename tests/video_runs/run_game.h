#pragma once
// Runs the game's binary headless with the given arguments (no shell between: each argument
// goes as it is) and returns its exit status; its output goes to `logPath`.

#include <string>
#include <vector>

namespace kelpa::test {

int RunGame(const std::vector<std::string>& args, const std::string& logPath);

}  // namespace kelpa::test
