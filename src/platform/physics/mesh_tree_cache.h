#pragma once
// Inside the physics layer only: the trees a physics world has built for its mesh colliders, by
// the exact triangles they were built from. Colliders with the same triangles (the copies of a
// wave segment, each with its own bake of the same rest shape) share one tree until each refits
// its own copy.

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/mesh_tree.h"

namespace kelpa {

class MeshTreeCache {
 public:
  MeshTreeCache();
  ~MeshTreeCache();
  MeshTreeCache(const MeshTreeCache&) = delete;
  MeshTreeCache& operator=(const MeshTreeCache&) = delete;

  // A tree for exactly these vertices and triangle corners (3 a triangle, the way `triangles`
  // hands them to Bullet, within aabbMin..aabbMax): one built before for the same numbers, or a
  // new one built over `triangles`.
  std::shared_ptr<const MeshTree> TreeFor(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                          btStridingMeshInterface* triangles, const btVector3& aabbMin,
                                          const btVector3& aabbMax);

  // Trees built so far (the ones found again not counted).
  int treesBuilt() const { return built_; }

 private:
  struct Entry;
  std::vector<std::shared_ptr<Entry>> entries_;  // most recently used last
  int built_ = 0;
};

}  // namespace kelpa
