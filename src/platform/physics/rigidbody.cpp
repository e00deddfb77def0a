/*
 * Keeps the game's side of a body: velocity setters store a value and a flag for the world's next
 * step, while place goes straight through the transform.
 */
#include "platform/physics/rigidbody.h"

#include <cassert>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/physics_world.h"

namespace kelpa {

Rigidbody::Rigidbody() = default;

// The copy gets no world or link; flagging a nonzero velocity lets its own new Bullet body start
// with it.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentT(other),
      isKinematic(other.isKinematic),
      useGravity(other.useGravity),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      maxAngularVelocity(other.maxAngularVelocity),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_),
      velocitySet_(other.velocity_ != Vec3(0)),
      angularVelocitySet_(other.angularVelocity_ != Vec3(0)) {}

Rigidbody::~Rigidbody() {
  // The engine disables a component before it frees it, so the world has already let go.
  assert(!link_);
}

void Rigidbody::SetVelocity(Vec3 v) {
  velocity_ = v;
  // The step clears this flag even for a kinematic body, whose velocity is then not applied.
  velocitySet_ = true;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  const float len = glm::length(w);
  // Keeps the axis: with a limit of 7, a spin of length 14 is halved.
  angularVelocity_ = len > maxAngularVelocity && len > 0 ? w * (maxAngularVelocity / len) : w;
  angularVelocitySet_ = true;
}

Vec3 Rigidbody::position() const {
  return transform().Position();
}
Quat Rigidbody::rotation() const {
  return transform().Rotation();
}
void Rigidbody::SetPosition(Vec3 p) {
  transform().SetPosition(p);
}
void Rigidbody::SetRotation(const Quat& q) {
  transform().SetRotation(q);
}

void Rigidbody::OnEnable() {
  // Still held after OnDisable, so enabling again rejoins the same world.
  if (!world_) world_ = PhysicsWorld::Acquire();
  world_->Add(this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(this);
}

}  // namespace kelpa
