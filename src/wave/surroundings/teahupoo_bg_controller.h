#pragma once
// Teahupoo's background: turned a quarter round the world's vertical axis in mirror mode, then
// every rendered frame slid towards -Z by 0.005 units per unit the surfer has travelled away from
// the origin since the scene started.

#include "platform/core/component.h"

namespace kelpa {

class WaveRider;

class TeahupooBGController : public ComponentT<TeahupooBGController> {
 public:
  static constexpr float kSlidePerUnit = 0.005f;

  WaveRider* player = nullptr;  // scene: the surfer
  float playerX = 0;            // |surfer X| at scene start
  float goZ = 0;                // the object's Z at scene start

  void Start() override;
  void Update() override;
};

}  // namespace kelpa
