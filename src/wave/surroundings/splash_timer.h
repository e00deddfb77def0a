#pragma once
// A splash effect that stops by itself: the first time its effect is seen playing it runs for
// `duration` seconds of game time and is stopped. Once only: started again later, it keeps going.
// Checked every rendered frame (not a MyBehaviour: the wait stands still at time scale 0).

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace kelpa {

class ParticleSystem;

class SplashTimer : public ComponentT<SplashTimer> {
 public:
  float duration = 5;     // scene
  bool stopEmit = false;  // the timer has started (it acts once)
  ParticleSystem* ps = nullptr;

  void Start() override;
  void Update() override;

 private:
  Routine StopAfterDuration();
};

}  // namespace kelpa
