#pragma once
// The match-up screen (scene "MatchUps"): every heat of the round, two names a row, the player's
// name pulsing; a tap paddles out into the heat at the spot's ride scene.
//
// Objects it fills: the rows of `heats` (children "Surfer1", "Surfer2"), "RoundMatchUps" and
// "infobg/Label" under "UI Root". A missing one is skipped.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace kelpa {

class MatchUps : public ComponentT<MatchUps> {
 public:
  std::vector<GameObject*> heats;      // one row per heat of the round of 16, top to bottom
  Color playerColor = Color::White();  // the player's name stands out in it as well as pulsing

  // Heats in round r (0 the round of 16 .. 3 the final): 8, 4, 2, 1.
  static int HeatCount(int roundNo);

  void Start() override;
  void OnScreen();
};

}  // namespace kelpa
