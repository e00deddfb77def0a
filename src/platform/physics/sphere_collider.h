#pragma once
// A sphere around `center` (object space). The object's largest scale scales the radius. Changes
// of `radius` or `center` reach ray casts at once and bodies at the next physics step.

#include <memory>

#include "platform/physics/collider.h"

class btSphereShape;

namespace kelpa {

class SphereCollider : public ComponentT<SphereCollider, Collider> {
 public:
  SphereCollider();
  SphereCollider(const SphereCollider& other);
  ~SphereCollider() override;

  Vec3 center{0};
  float radius = 0.5f;

  // World-space centre and radius as the object stands now.
  Vec3 WorldCenter() const;
  float WorldRadius() const;

 private:
  bool UpdateShape(Vec3 worldScale) override;
  btCollisionShape* shape() const override;
  Vec3 LocalCenter() const override { return center; }
  bool RaycastShape(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) const override;

  std::unique_ptr<btSphereShape> shape_;
  float builtRadius_ = -1;
};

}  // namespace kelpa
