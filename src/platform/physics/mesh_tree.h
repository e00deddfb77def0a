#pragma once
// Inside the physics layer only: the bounding tree of a mesh collider, which may read the nodes of
// a tree built for the same triangles by another collider until it is first refitted.
//
// Bullet's own tree, with two things it cannot do: share its nodes (a build costs some thirty
// refits, and a ride scene holds a hundred copies of one segment), and refit straight from our
// vertex and index arrays. The refit gives exactly the nodes btOptimizedBvh::refit gives.

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace kelpa {

class MeshTree final : public btOptimizedBvh {
 public:
  MeshTree() = default;
  MeshTree(const MeshTree&) = delete;
  MeshTree& operator=(const MeshTree&) = delete;
  ~MeshTree() override;

  // Built over the triangles the way btBvhTriangleMeshShape builds its own (quantized, fitted to
  // the box given). Number of triangles: at least one.
  void Build(btStridingMeshInterface* triangles, const btVector3& aabbMin, const btVector3& aabbMax);

  // Reads the nodes of `source` (a built tree, never refitted while shared) until MakeOwn; holds it.
  void Share(std::shared_ptr<const MeshTree> source);
  bool shared() const { return source_ != nullptr; }
  // Copies the shared nodes into its own, so they can be refitted.
  void MakeOwn();

  // New boxes for every node from the triangles' new corners (3 indices a triangle, in the order
  // the tree was built from), quantized within the new box; the tree's own nodes only.
  void Refit(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const btVector3& aabbMin,
             const btVector3& aabbMax);

 private:
  // The tree's shape, which refits never change: where the leaves are and whose box is whose.
  struct Layout {
    std::vector<int> leaves;  // node, triangle, node, triangle...
    std::vector<int> inner;   // node, left child, right child... children always before parents
  };
  void ForgetShared();
  // corners_[i] from vertices[i], within the box set for the refit.
  void QuantizeCorners(const std::vector<Vec3>& vertices);

  // A vertex quantized as the low corner of a box (0..2) and as the high one (3..5), laid out like
  // a node's box so one min and one max over eight lanes make a node from its corners.
  struct alignas(16) QuantizedCorner {
    unsigned short lanes[8];
  };

  std::shared_ptr<const MeshTree> source_;
  std::vector<QuantizedCorner> corners_;  // scratch of Refit, kept to spare the allocation
  std::shared_ptr<const Layout> layout_;  // made with the tree, shared with whoever shares it
};

}  // namespace kelpa
