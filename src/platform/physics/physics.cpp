#include "platform/physics/physics.h"

#include "platform/physics/physics_world.h"

namespace kelpa {

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world && world->Raycast(origin, direction, maxDistance, hit);
}

}  // namespace kelpa
