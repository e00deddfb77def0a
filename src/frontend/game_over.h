#pragma once
// The game-over screen (scene "GameOver"): the tour ends here. Its sound plays `delay` seconds
// after it opens; a tap goes back to the opening. The slot resumes at the start of the tour stop
// that ended the game, since nothing was saved after that stop began.

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace kelpa {

class GameOver : public ComponentT<GameOver> {
 public:
  float delay = 0.5f;  // seconds before its sound
  int sound = 1;       // the effect it plays (the heat's closing horn)

  void Start() override;
  void OnScreen();
  void Exit();

 private:
  Routine PlaySound();
};

}  // namespace kelpa
