#pragma once
// Drifting lip spray: after `delay` seconds it moves at `moveSpeed`, every rendered frame, by the
// scaled frame time (still at time scale 0).

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace kelpa {

class LipBottomParticle : public ComponentT<LipBottomParticle> {
 public:
  float delay = 0;    // scene: seconds before it starts to drift
  Vec3 moveSpeed{0};  // scene: units per second

  void Update() override;
};

}  // namespace kelpa
