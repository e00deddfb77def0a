#include "platform/physics/collider.h"

#include <cassert>

#include "platform/physics/bullet_bridge.h"
#include "platform/physics/physics_world.h"

namespace kelpa {

Collider::Collider() = default;

Collider::Collider(const Collider& other) : Component(other) {}

Collider::~Collider() {
  // The engine disables a component before it frees it, so the world has already let go.
  assert(!link_);
}

void Collider::OnEnable() {
  if (!world_) world_ = PhysicsWorld::Acquire();
  world_->Add(this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  return link_ ? link_->body : nullptr;
}

}  // namespace kelpa
