#pragma once
// The spray that Peniche's tube spits out behind a surfer who rides out of a long tube ride, on
// the object named "Blow". Peniche's camera blows it; the blow pushes the surfer on along the wave.

#include "platform/core/component.h"

namespace kelpa {

class GameObject;
class ParticleSystem;
class WaveRider;

class TubeSpit : public ComponentT<TubeSpit> {
 public:
  GameObject* player = nullptr;  // "Player"
  WaveRider* pf = nullptr;       // the surfer on "Player"
  ParticleSystem* ps = nullptr;  // the object's own effect

  // Scene start: the effect stopped, the surfer found; the effect turned round for a wave on +X.
  void Start() override;
  // Out of the tube, 6 units behind the surfer; the surfer pushed 0.1 a step further away from the
  // origin; the effect and its sound.
  void BlowSpit();
};

}  // namespace kelpa
