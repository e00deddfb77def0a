/*
 * Starts the game: RunKelpa gets the command line and a callback that registers the scenes, and
 * its result is the exit status.
 */
#include "app/run_kelpa.h"
#include "content/game_scenes.h"

int main(int argc, char** argv) {
  return kelpa::RunKelpa(argc, argv,
                         [](const std::shared_ptr<kelpa::GameContent>& content, std::string& error) {
                           return kelpa::RegisterGameScenes(content, &error);
                         });
}
