#pragma once
// Ray casts against every enabled collider of the running engine.
//
// Rays are single-sided: a triangle is hit only from the side its face normal (b - a) x (c - a)
// points to, i.e. where it winds counter-clockwise; seen from behind, a ray passes through it,
// even when that back face is nearer than any front face. A ray that starts inside a box or a
// sphere does not hit it either.

#include "platform/core/math.h"

namespace kelpa {

class Collider;

struct RaycastHit {
  Vec3 point{0};
  Vec3 normal{0};          // unit, world space; for a mesh the triangle's face normal
  int triangleIndex = -1;  // in the mesh's triangles, sub-meshes concatenated in order; -1 off meshes
  Collider* collider = nullptr;
  float distance = 0;  // from the origin to `point`
};

class Physics {
 public:
  // Earth's gravity, which the game's falls were tuned with (units per second squared).
  static constexpr float kGravity = -9.81f;
  // Rays longer than this are cut to it (far beyond any scene; keeps Bullet's floats sane).
  static constexpr float kMaxRayLength = 10000.0f;

  // The closest hit within maxDistance along direction (any length but zero). False, with `hit`
  // untouched, when nothing is hit, maxDistance is not positive or direction is zero.
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr);
};

}  // namespace kelpa
