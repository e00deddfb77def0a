#pragma once
// The water thrown up around the ride, each a short-lived effect placed where it happens: a splash
// where an air lands, a large one where the surfer wipes out (both stop themselves, SplashTimer),
// and in the barrel puffs of spray off the foot of the lip behind him that drift out along the
// wave with the break (LipBottomParticle). On a ride scene's "Splashes" object; the scene is built
// again for every wave, so what it made goes with it.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kelpa {

class PlayerPhysic;

class RideSplashes : public ComponentT<RideSplashes> {
 public:
  float lipFootZ = 3;  // scene: where the lip lands in front of the face

  void Start() override;
  void Update() override;

 private:
  Ref<PlayerPhysic> pp_;
  int airsSeen_ = 0;
  bool wipeOutSeen_ = false;
  double nextLipPuff_ = 0;
};

}  // namespace kelpa
