/*
 * Shrinks the sphere found in Awake until it is small enough to disable, which also ends the
 * shrinking.
 */
#include "wave/surroundings/wipe_out.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/sphere_collider.h"

namespace kelpa {

void WipeOut::Awake() {
  sc = gameObject()->GetComponent<SphereCollider>();
}

void WipeOut::FixedUpdate() {
  if (!sc || !sc->enabled()) return;
  sc->radius -= kShrinkPerSecond * Time::fixedDeltaTime();
  // The radius stays small, so enabling the collider again without resetting it lasts only until
  // the next fixed step.
  if (sc->radius < kOffBelowRadius) sc->SetEnabled(false);
}

}  // namespace kelpa
