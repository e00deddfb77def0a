/*
 * Forwards ray casts to the running engine's world and numbers ray batches, so that world syncs
 * its colliders once per batch.
 */
#include "platform/physics/physics.h"

#include "platform/physics/physics_world.h"

namespace kelpa {

int Physics::rayBatchDepth_ = 0;
unsigned Physics::rayBatch_ = 0;

Physics::RayBatch::RayBatch() {
  // Nested batches share the outermost one's number; 0 is skipped on wraparound because it means
  // no batch.
  if (rayBatchDepth_++ == 0 && ++rayBatch_ == 0) ++rayBatch_;
}

Physics::RayBatch::~RayBatch() {
  --rayBatchDepth_;
}

unsigned Physics::CurrentRayBatch() {
  return rayBatchDepth_ > 0 ? rayBatch_ : 0;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world && world->Raycast(origin, direction, maxDistance, hit);
}

}  // namespace kelpa
