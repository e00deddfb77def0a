#pragma once
// A body that Bullet moves (free) or that follows its transform (kinematic). Its shape is the box
// and sphere colliders on its object and on children without a body of their own.
//
// Once per physics step, after every FixedUpdate: the world takes the fields below and any move
// of the object, steps, and writes a free body's new place back to its object. So a field set
// during a step (isKinematic, useGravity, mass, drag) takes effect at the next world step, and a
// velocity set right after releasing a kinematic body is the one it falls with.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace kelpa {

class PhysicsWorld;
struct BodyLink;

class Rigidbody : public ComponentT<Rigidbody> {
 public:
  Rigidbody();
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  bool isKinematic = false;  // moved only by its transform; pushes free bodies, is not pushed
  bool useGravity = true;
  float mass = 1;
  float drag = 0;  // linear damping, per second
  float angularDrag = 0.05f;
  // Spin is clamped to this (radians per second), the limit the game's tumbles were tuned with.
  float maxAngularVelocity = 7;

  // World units per second.
  Vec3 velocity() const { return velocity_; }
  void SetVelocity(Vec3 v);
  // Radians per second about the world axes.
  Vec3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vec3 w);

  // The body's place is its object's: these read and set the object's world transform.
  Vec3 position() const;
  Quat rotation() const;
  void SetPosition(Vec3 p);
  void SetRotation(const Quat& q);
  // A kinematic body moved here sweeps free bodies it meets on the way at the next step.
  void MovePosition(Vec3 p) { SetPosition(p); }
  void MoveRotation(const Quat& q) { SetRotation(q); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  Vec3 velocity_{0};
  Vec3 angularVelocity_{0};
  bool velocitySet_ = false;  // by the game since the last step
  bool angularVelocitySet_ = false;
  std::shared_ptr<PhysicsWorld> world_;
  std::unique_ptr<BodyLink> link_;
};

}  // namespace kelpa
