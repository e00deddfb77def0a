/*
 * Sizes a sphere on two paths that must agree: ray casts work out centre and radius from the
 * transform on the spot, while UpdateShape keeps one Bullet sphere and resizes it when the scaled
 * radius changes. Both clamp a negative radius to zero and scale by the largest absolute axis.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/physics.h"

namespace kelpa {
namespace {

float MaxAbs(Vec3 v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace

SphereCollider::SphereCollider() = default;

// shape_ and builtRadius_ keep their defaults, so a copy builds its own Bullet shape at its first
// UpdateShape.
SphereCollider::SphereCollider(const SphereCollider& other)
    : ComponentT(other), center(other.center), radius(other.radius) {}

SphereCollider::~SphereCollider() = default;

Vec3 SphereCollider::WorldCenter() const {
  return transform().TransformPoint(center);
}

float SphereCollider::WorldRadius() const {
  return std::max(0.0f, radius) * MaxAbs(transform().LossyScale());
}

bool SphereCollider::UpdateShape(Vec3 worldScale) {
  const float r = std::max(0.0f, radius) * MaxAbs(worldScale);
  if (shape_ && r == builtRadius_) return false;
  if (shape_) {
    shape_->setUnscaledRadius(r);
  } else {
    shape_ = std::make_unique<btSphereShape>(r);
  }
  builtRadius_ = r;
  return true;
}

btCollisionShape* SphereCollider::shape() const {
  return shape_.get();
}

bool SphereCollider::RaycastShape(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) const {
  const Vec3 c = WorldCenter();
  const float r = WorldRadius();
  const Vec3 oc = origin - c;
  const float b = glm::dot(oc, direction);
  const float cc = glm::dot(oc, oc) - r * r;
  if (cc <= 0) return false;  // starts inside or on the surface
  const float disc = b * b - cc;
  if (disc < 0) return false;
  // Nearer root; needs a unit-length direction, as the quadratic leaves out its squared length.
  // Aimed at the centre from 5 away with r = 1: b = -5, cc = 24, disc = 1, t = 4.
  const float t = -b - std::sqrt(disc);
  if (t < 0 || t > maxDistance) return false;
  hit.point = origin + direction * t;
  hit.normal = math::Normalized(hit.point - c);
  hit.triangleIndex = -1;
  hit.distance = t;
  return true;
}

}  // namespace kelpa
