#pragma once
// The triangles of a mesh as a static collider: all sub-meshes concatenated in order, so a ray's
// triangle index is the mesh's own (Mesh::SubMeshOfTriangle gives its sub-mesh). The object's
// position, rotation and scale apply.
//
// A mesh whose topology matches the one last built (same vertex count, same index lists) only
// has its vertices copied and the bounding tree refitted, without allocating; that is what a new
// bake of a wave segment costs. Anything else rebuilds the tree. A change of the mesh in place
// (Mesh::MarkChanged) is picked up the same way before the next ray or step.

#include <memory>

#include "platform/physics/collider.h"
#include "platform/render/mesh.h"

namespace kelpa {

class MeshCollider : public ComponentT<MeshCollider, Collider> {
 public:
  MeshCollider();
  MeshCollider(const MeshCollider& other);
  ~MeshCollider() override;

  // Null clears the collider; the built tree is kept, so assigning a mesh of the same topology
  // again (a collider cleared and reassigned every frame) is still a refit.
  void SetMesh(MeshPtr mesh);
  const MeshPtr& sharedMesh() const { return mesh_; }

  // Trees built from scratch so far (refits not counted); for tests and benchmarks.
  int rebuildCount() const;

 private:
  friend class PhysicsWorld;
  struct Geometry;

  bool UpdateShape(Vec3 worldScale) override;
  btCollisionShape* shape() const override;
  bool CanJoinBody() const override { return false; }
  // Exact distance, point and face normal of the ray's hit on triangle t (chosen by Bullet), with
  // the object at `pose`; false when the ray runs parallel to the triangle.
  bool HitTriangle(int t, Vec3 origin, Vec3 direction, const Vec3& position, const Quat& rotation,
                   RaycastHit& hit) const;

  MeshPtr mesh_;
  bool meshDirty_ = true;  // SetMesh since the last update
  uint64_t builtVersion_ = 0;
  std::unique_ptr<Geometry> geometry_;
};

}  // namespace kelpa
