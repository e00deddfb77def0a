#pragma once
// A box of `size` around `center`, in object space: it turns and scales with its object.

#include <memory>

#include "platform/physics/collider.h"

class btBoxShape;

namespace kelpa {

class BoxCollider : public ComponentT<BoxCollider, Collider> {
 public:
  BoxCollider();
  BoxCollider(const BoxCollider& other);
  ~BoxCollider() override;

  Vec3 center{0};
  Vec3 size{1};

 private:
  bool UpdateShape(Vec3 worldScale) override;
  btCollisionShape* shape() const override;
  Vec3 LocalCenter() const override { return center; }
  bool RaycastShape(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) const override;

  std::unique_ptr<btBoxShape> shape_;
  std::unique_ptr<btBoxShape> retired_;  // the shape before a resize, until the world has let go
  Vec3 builtHalfExtents_{-1};
};

}  // namespace kelpa
