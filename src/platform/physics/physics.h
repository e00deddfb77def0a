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

  // While one lives, rays see the colliders as the first ray of the batch found them: for a run
  // of casts between which no collider moves or changes shape (a component looking round in one
  // frame), which then pays the check for moved colliders once instead of once a ray.
  class RayBatch {
   public:
    RayBatch();
    ~RayBatch();
    RayBatch(const RayBatch&) = delete;
    RayBatch& operator=(const RayBatch&) = delete;
  };
  // The batch the casts are in: 0 outside one, a new number for each outermost one.
  static unsigned CurrentRayBatch();

 private:
  static int rayBatchDepth_;
  static unsigned rayBatch_;
};

}  // namespace kelpa
