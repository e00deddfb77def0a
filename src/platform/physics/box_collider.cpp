#include "platform/physics/box_collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/physics.h"

namespace kelpa {
namespace {

// Bullet keeps a margin inside a box's faces; thin boards need a thinner one than its 0.04.
constexpr float kDefaultMargin = 0.04f;
constexpr float kMarginShare = 0.25f;  // at most this share of the smallest half extent

}  // namespace

BoxCollider::BoxCollider() = default;

BoxCollider::BoxCollider(const BoxCollider& other)
    : ComponentT(other), center(other.center), size(other.size) {}

BoxCollider::~BoxCollider() = default;

bool BoxCollider::UpdateShape(Vec3 worldScale) {
  const Vec3 half = glm::abs(size * worldScale) * 0.5f;
  retired_.reset();
  if (shape_ && half == builtHalfExtents_) return false;
  retired_ = std::move(shape_);
  shape_ = std::make_unique<btBoxShape>(ToBt(half));
  shape_->setMargin(std::min(kDefaultMargin, kMarginShare * std::min({half.x, half.y, half.z})));
  builtHalfExtents_ = half;
  return true;
}

btCollisionShape* BoxCollider::shape() const {
  return shape_.get();
}

bool BoxCollider::RaycastShape(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) const {
  // Slabs in object space: the parametrisation along the ray survives the affine map, so t stays
  // the world distance along the unit direction.
  const glm::mat4 toWorld = transform().LocalToWorld();
  const glm::mat3 linear(toWorld);
  if (std::fabs(glm::determinant(linear)) < 1e-12f) return false;
  const glm::mat4 toLocal = glm::inverse(toWorld);
  const Vec3 o = Vec3(toLocal * Vec4(origin, 1));
  const Vec3 d = Vec3(toLocal * Vec4(direction, 0));
  const Vec3 lo = center - size * 0.5f;
  const Vec3 hi = center + size * 0.5f;
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - o[i]) / d[i];
    float t1 = (hi[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tEnter) {
      tEnter = t0;
      enterAxis = i;
    }
    tExit = std::min(tExit, t1);
  }
  if (enterAxis < 0 || tEnter > tExit || tEnter <= 0 || tEnter > maxDistance) return false;
  Vec3 localNormal(0);
  localNormal[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
  hit.point = origin + direction * tEnter;
  hit.normal = math::Normalized(glm::transpose(glm::mat3(toLocal)) * localNormal);
  hit.triangleIndex = -1;
  hit.distance = tEnter;
  return true;
}

}  // namespace kelpa
