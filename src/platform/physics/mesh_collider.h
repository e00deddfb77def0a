#pragma once
// The triangles of a mesh as a static collider: all sub-meshes concatenated in order, so a ray's
// triangle index is the mesh's own (Mesh::SubMeshOfTriangle gives its sub-mesh). The object's
// position, rotation and scale apply.
//
// A mesh whose topology matches the one last built (same vertex count, same index lists) only
// has its vertices copied and the bounding tree refitted, without allocating; that is what a new
// bake of a wave segment costs. The refit waits until something may meet the mesh (a ray passing
// its box, a free body in the world), so bakes nobody looks at cost only the copy. Anything else
// rebuilds the tree. A change of the mesh in place (Mesh::MarkChanged) is picked up the same way
// before the next ray or step.
//
// Colliders of the same triangles in one world (the copies of a wave segment) start on one tree
// built for all of them; each copies it for itself at its first refit (that one allocates).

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

  // Trees set up from scratch so far, built or found ready for the same triangles (refits not
  // counted); for tests and benchmarks.
  int rebuildCount() const;
  // Whether it still reads a tree it shares with other colliders of the same triangles.
  bool sharesTree() const;

 private:
  friend class PhysicsWorld;
  struct Geometry;

  bool UpdateShape(Vec3 worldScale) override;
  btCollisionShape* shape() const override;
  bool CanJoinBody() const override { return false; }
  // Whether UpdateShape would find nothing new, the world scale staying as it was. Inline: every
  // ray asks it of every mesh collider.
  bool ShapeCurrent() const {
    if (!geometry_ || meshDirty_) return false;
    return mesh_ ? mesh_->version() == builtVersion_ : !Active();
  }
  bool Active() const;
  // False while a bake has not reached the tree yet; FitTree brings it in.
  bool TreeFitted() const;
  void FitTree();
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
