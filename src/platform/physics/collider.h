#pragma once
// Base of every shape that rays and rigid bodies collide with. A collider takes part while it is
// enabled and its object is active: OnEnable puts it into its engine's physics world, OnDisable
// takes it out. Box and sphere colliders on a rigid body's object (or on children without a body
// of their own) make up that body's shape; every other collider is static and follows its object.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

class btCollisionShape;

namespace kelpa {

class PhysicsWorld;
class Rigidbody;
struct ColliderLink;
struct RaycastHit;

class Collider : public Component {
 public:
  ~Collider() override;

  void OnEnable() override;
  void OnDisable() override;

  // The body this collider is part of, as of the last physics step; null for a static collider.
  Rigidbody* attachedRigidbody() const;

 protected:
  Collider();
  // A copy (Instantiate) carries the settings; it joins the world when it is enabled.
  Collider(const Collider& other);
  // The world it is in (only while enabled).
  PhysicsWorld& world() const { return *world_; }

 private:
  friend class PhysicsWorld;

  // Brings the Bullet shape in line with the fields and the object's world scale; true when the
  // shape changed (a new shape or new dimensions). Called by the world before steps and rays.
  virtual bool UpdateShape(Vec3 worldScale) = 0;
  // Null while there is nothing to collide with (a mesh collider without triangles).
  virtual btCollisionShape* shape() const = 0;
  // The shape's centre in object space (unscaled).
  virtual Vec3 LocalCenter() const { return Vec3(0); }
  // Box and sphere colliders can be part of a rigid body; triangle meshes stay static.
  virtual bool CanJoinBody() const { return true; }
  // Exact ray test of a box or sphere (unit direction, world space): hits entering from outside.
  virtual bool RaycastShape(Vec3 /*origin*/, Vec3 /*direction*/, float /*maxDistance*/,
                            RaycastHit& /*hit*/) const {
    return false;
  }

  std::shared_ptr<PhysicsWorld> world_;
  std::unique_ptr<ColliderLink> link_;
};

}  // namespace kelpa
