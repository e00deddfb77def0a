#pragma once
// The maneuver label of the ride screen: the name of each maneuver as it scores and its points
// ("CUTBACK +1.34", "AIR REVERSE 360 +2.10", "TUBE 3.2 s"), with the ride's running score beside it,
// shown for a second and then gone. It watches the surfer on "Player" (PlayerPhysic::lastMove);
// per-frame presentation, game time, so a pause holds it.

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kelpa {

class PlayerPhysic;
class UILabel;

class ManeuverLabel : public ComponentT<ManeuverLabel> {
 public:
  static constexpr float kShowSeconds = 1;

  // The label's text for a move, in the current language.
  static std::string MoveText(int kind, int points, int airState, float spin, bool reverse, float seconds);
  // "RIDE 3.45": a ride score (hundredths) as the running score shows it.
  static std::string RideText(int score);

  Ref<UILabel> move;  // the maneuver's name and points
  Ref<UILabel> ride;  // the running ride score beside it

  void Start() override;
  void Update() override;

 private:
  void Show(bool on);

  Ref<PlayerPhysic> pp_;
  int seen_ = 0;
  double hideAt_ = -1;
};

}  // namespace kelpa
