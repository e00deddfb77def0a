// kelpa with the end-to-end tests' own scenes in place of the game's.
#include "app/run_kelpa.h"
#include "scenes/e2e_scenes.h"

int main(int argc, char** argv) {
  return kelpa::RunKelpa(argc, argv, [](const std::shared_ptr<kelpa::GameContent>&, std::string&) {
    kelpa::e2e::RegisterScenes();
    return true;
  });
}
