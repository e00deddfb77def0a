#pragma once
// Teahupoo's background: turned a quarter round the world's vertical axis in mirror mode, then
// every rendered frame slid towards -Z by 0.005 units per unit the surfer has travelled away from
// the origin since the scene started.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kelpa {

class WaveRider;

class TeahupooBGController : public ComponentT<TeahupooBGController> {
 public:
  static constexpr float kSlidePerUnit = 0.005f;

  WaveRider* player = nullptr;  // scene: the surfer
  float playerX = 0;            // |surfer X| at scene start
  float goZ = 0;                // the object's Z at scene start

  // Sets `player`, and lets it go once `component` (the same surfer) is destroyed.
  void Follow(WaveRider* rider, Component* component);

  void Start() override;
  void Update() override;

 private:
  Ref<Component> playerAlive_;
  bool watchPlayer_ = false;
};

}  // namespace kelpa
