/*
 * Runs the delay down first; the frame that brings it to zero still returns, so drifting begins on
 * the next one.
 */
#include "wave/surroundings/lip_bottom_particle.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace kelpa {

void LipBottomParticle::Update() {
  if (delay > 0) {
    delay -= Time::deltaTime();
    return;
  }
  transform().Translate(moveSpeed * Time::deltaTime());
}

}  // namespace kelpa
