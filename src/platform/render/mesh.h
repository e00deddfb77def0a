#pragma once
// Triangle meshes with sub-meshes and blend shapes, as the renderer draws them and the physics
// collides with them. Sub-meshes index one shared vertex array; triangle t of the whole mesh is
// triangle t of the sub-meshes concatenated in order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/resources.h"

namespace kelpa {

struct Bounds {
  Vec3 min{0}, max{0};
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
  void Encapsulate(Vec3 p);
};

struct BlendShape {
  std::string name;
  std::vector<Vec3> deltaVertices;  // one per vertex, at weight 100
  std::vector<Vec3> deltaNormals;   // empty or one per vertex
  std::vector<Vec2> deltaUv;        // empty or one per vertex: texture coordinates that move with the shape
};

class Mesh : public Asset {
 public:
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uv;
  std::vector<Color> colors;                     // optional, one per vertex
  std::vector<std::vector<uint32_t>> subMeshes;  // triangle lists (3 indices each)
  std::vector<BlendShape> blendShapes;

  int SubMeshCount() const { return static_cast<int>(subMeshes.size()); }
  int TriangleCount() const;
  int TriangleCount(int subMesh) const {
    return static_cast<int>(subMeshes.at(static_cast<size_t>(subMesh)).size() / 3);
  }
  // Sub-mesh of triangle t of the concatenated list, or -1.
  int SubMeshOfTriangle(int t) const;
  // Kept from one call to the next until the geometry changes (MarkChanged).
  Bounds GetBounds() const;
  void RecalculateNormals();
  // Bumped by every change of the geometry, so the GPU copy and colliders know when to refresh.
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  // Same vertex count and index lists: a collider can refit instead of rebuilding.
  bool SameTopology(const Mesh& other) const;

 private:
  uint64_t version_ = 1;
  // The last box worked out, and what it was worked out from.
  mutable Bounds bounds_;
  mutable uint64_t boundsVersion_ = 0;
  mutable const Vec3* boundsData_ = nullptr;
  mutable size_t boundsCount_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

// Vertices of `base` with the blend shapes applied at weights 0..100 (weights.size() may be
// smaller than the shape count: the rest count as 0). Writes into `out` (resized as needed); the
// normals and texture coordinates only when asked for.
void ApplyBlendShapes(const Mesh& base, const std::vector<float>& weights, std::vector<Vec3>& outVertices,
                      std::vector<Vec3>* outNormals, std::vector<Vec2>* outUv = nullptr);

}  // namespace kelpa
