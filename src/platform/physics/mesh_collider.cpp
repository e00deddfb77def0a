#include "platform/physics/mesh_collider.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/mesh_tree.h"
#include "platform/physics/mesh_tree_cache.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace kelpa {
namespace {

static_assert(sizeof(Vec3) == 3 * sizeof(float), "Bullet reads the vertex copy as packed floats");

// A Bullet triangle-mesh shape over a tree the collider owns (the shape never builds nor frees
// one). A new bake moves its box at once and its tree when FitTree comes.
class RefittableMeshShape final : public btBvhTriangleMeshShape {
 public:
  RefittableMeshShape(btStridingMeshInterface* mesh, const btVector3& aabbMin, const btVector3& aabbMax,
                      MeshTree* tree)
      : btBvhTriangleMeshShape(mesh, /*useQuantizedAabbCompression=*/true, aabbMin, aabbMax,
                               /*buildBvh=*/false) {
    setOptimizedBvh(tree);
  }

  void SetBox(const btVector3& aabbMin, const btVector3& aabbMax) {
    m_meshInterface->setPremadeAabb(aabbMin, aabbMax);
    m_localAabbMin = aabbMin;
    m_localAabbMax = aabbMax;
  }
};

// A mirroring scale (an odd number of negative axes) turns every triangle inside out; swapping two
// corners keeps the faces pointing where the mesh meant them to.
bool Mirrors(Vec3 s) {
  return s.x * s.y * s.z < 0;
}

size_t IndexCount(const Mesh& m) {
  size_t n = 0;
  for (const auto& sub : m.subMeshes) n += sub.size() / 3 * 3;
  return n;
}

}  // namespace

struct MeshCollider::Geometry {
  std::vector<Vec3> vertices;  // the mesh's vertices times the world scale: what Bullet reads
  std::vector<int> indices;    // whole triangles of every sub-mesh in order, corners as `flipped` says
  Vec3 scale{1};
  bool flipped = false;
  bool active = false;     // a mesh is assigned and has triangles
  bool treeFitted = true;  // the tree bounds `vertices` (false from a bake until FitTree)
  btVector3 aabbMin, aabbMax;
  std::unique_ptr<btTriangleIndexVertexArray> arrays;
  std::unique_ptr<MeshTree> tree;
  std::unique_ptr<RefittableMeshShape> shape;
  // The shape before the last rebuild, kept until the world has let go of it.
  std::unique_ptr<RefittableMeshShape> retiredShape;
  std::unique_ptr<MeshTree> retiredTree;
  std::unique_ptr<btTriangleIndexVertexArray> retiredArrays;
  int rebuilds = 0;

  void Retire() {
    if (shape) retiredShape = std::move(shape);
    if (tree) retiredTree = std::move(tree);
    if (arrays) retiredArrays = std::move(arrays);
    treeFitted = true;  // no tree, nothing to fit
  }

  void CopyVertices(const Mesh& m) {
    const size_t n = m.vertices.size();
    Vec3 lo(0), hi(0);
    if (n > 0) lo = hi = vertices[0] = m.vertices[0] * scale;
#if defined(__SSE2__)
    // A vertex a lane group: the same products, and min and max with glm's operand order (the
    // first of two equal values kept), so box and corners are bit for bit the scalar ones. Loads
    // and stores of four floats run one float into the next vertex, so the last goes by itself.
    const __m128 by = _mm_setr_ps(scale.x, scale.y, scale.z, 0);
    __m128 least = _mm_setr_ps(lo.x, lo.y, lo.z, 0), most = least;
    const float* from = &m.vertices[0].x;
    float* to = &vertices[0].x;
    for (size_t i = 1; i + 1 < n; ++i) {
      const __m128 v = _mm_mul_ps(_mm_loadu_ps(from + 3 * i), by);
      _mm_storeu_ps(to + 3 * i, v);
      least = _mm_min_ps(v, least);
      most = _mm_max_ps(v, most);
    }
    alignas(16) float l[4], h[4];
    _mm_store_ps(l, least);
    _mm_store_ps(h, most);
    lo = Vec3(l[0], l[1], l[2]);
    hi = Vec3(h[0], h[1], h[2]);
    if (n > 1) {
      const Vec3 v = m.vertices[n - 1] * scale;
      vertices[n - 1] = v;
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
#else
    for (size_t i = 1; i < n; ++i) {
      const Vec3 v = m.vertices[i] * scale;
      vertices[i] = v;
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
#endif
    aabbMin = ToBt(lo);
    aabbMax = ToBt(hi);
  }

  void WriteIndices(const Mesh& m) {
    static_assert(sizeof(int) == sizeof(uint32_t));
    size_t k = 0;
    for (const auto& sub : m.subMeshes) {
      const size_t n = sub.size() / 3 * 3;
      if (!flipped) {
        // An index is the same four bytes as an int and as a uint32_t.
        if (n) std::memcpy(indices.data() + k, sub.data(), n * sizeof(int));
        k += n;
        continue;
      }
      for (size_t i = 0; i < n; i += 3) {
        indices[k++] = static_cast<int>(sub[i]);
        indices[k++] = static_cast<int>(sub[i + 2]);
        indices[k++] = static_cast<int>(sub[i + 1]);
      }
    }
  }

  // Same triangles as built: the tree's leaves still name the right corners.
  bool SameTopology(const Mesh& m) const {
    if (!shape || m.vertices.size() != vertices.size() || IndexCount(m) != indices.size()) return false;
    size_t k = 0;
    for (const auto& sub : m.subMeshes) {
      const size_t n = sub.size() / 3 * 3;
      if (!flipped) {  // copied byte for byte: compared the same way
        if (n && std::memcmp(indices.data() + k, sub.data(), n * sizeof(int)) != 0) return false;
        k += n;
        continue;
      }
      for (size_t i = 0; i < n; i += 3, k += 3) {
        if (indices[k] != static_cast<int>(sub[i])) return false;
        if (indices[k + 2] != static_cast<int>(sub[i + 1]) ||
            indices[k + 1] != static_cast<int>(sub[i + 2])) {
          return false;
        }
      }
    }
    return true;
  }

  // A bake of the same topology: new corners and box now, the tree at the next FitTree.
  void TakeBake(const Mesh& m, bool flip) {
    if (flipped != flip) {
      // Swapping two corners leaves every triangle's box as it was: still only a refit.
      for (size_t k = 0; k < indices.size(); k += 3) std::swap(indices[k + 1], indices[k + 2]);
      flipped = flip;
    }
    CopyVertices(m);
    shape->SetBox(aabbMin, aabbMax);
    treeFitted = false;
  }

  void FitTree() {
    if (treeFitted || !tree) return;
    tree->MakeOwn();
    tree->Refit(vertices, indices, aabbMin, aabbMax);
    treeFitted = true;
  }

  void Rebuild(const Mesh& m, MeshTreeCache& trees) {
    Retire();
    vertices.resize(m.vertices.size());
    indices.resize(IndexCount(m));
    WriteIndices(m);
    active = !indices.empty();
    if (!active) return;
    CopyVertices(m);
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    arrays = std::make_unique<btTriangleIndexVertexArray>();
    arrays->addIndexedMesh(part, PHY_INTEGER);
    arrays->setPremadeAabb(aabbMin, aabbMax);
    // MeshTree::Refit reads the corners unscaled: the world scale is in `vertices` already.
    assert(arrays->getScaling() == btVector3(1, 1, 1));
    tree = std::make_unique<MeshTree>();
    tree->Share(trees.TreeFor(vertices, indices, arrays.get(), aabbMin, aabbMax));
    shape = std::make_unique<RefittableMeshShape>(arrays.get(), aabbMin, aabbMax, tree.get());
    ++rebuilds;
  }
};

MeshCollider::MeshCollider() = default;

MeshCollider::MeshCollider(const MeshCollider& other) : ComponentT(other), mesh_(other.mesh_) {}

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(MeshPtr mesh) {
  mesh_ = std::move(mesh);
  meshDirty_ = true;
}

int MeshCollider::rebuildCount() const {
  return geometry_ ? geometry_->rebuilds : 0;
}

bool MeshCollider::sharesTree() const {
  return geometry_ && geometry_->tree && geometry_->tree->shared();
}

bool MeshCollider::Active() const {
  return geometry_ && geometry_->active;
}

bool MeshCollider::TreeFitted() const {
  return !geometry_ || geometry_->treeFitted;
}

void MeshCollider::FitTree() {
  if (geometry_) geometry_->FitTree();
}

bool MeshCollider::UpdateShape(Vec3 worldScale) {
  if (!geometry_) geometry_ = std::make_unique<Geometry>();
  Geometry& g = *geometry_;
  g.retiredShape.reset();
  g.retiredTree.reset();
  g.retiredArrays.reset();
  if (!mesh_) {
    meshDirty_ = false;
    const bool was = g.active;
    g.active = false;
    return was;
  }
  const uint64_t version = mesh_->version();
  if (!meshDirty_ && version == builtVersion_ && worldScale == g.scale) return false;
  meshDirty_ = false;
  builtVersion_ = version;
  const Mesh& m = *mesh_;
  const bool flip = Mirrors(worldScale);
  g.scale = worldScale;
  if (g.SameTopology(m)) {
    g.TakeBake(m, flip);
    g.active = true;
    return true;
  }
  for (const auto& sub : m.subMeshes) {
    if (std::any_of(sub.begin(), sub.end(), [&](uint32_t i) { return i >= m.vertices.size(); })) {
      Log::Error("MeshCollider on '" + gameObject()->name + "': mesh '" + m.name +
                 "' has an index past its vertices; the collider is left empty");
      const bool was = g.active;
      g.Retire();
      g.active = false;
      return was;
    }
  }
  g.flipped = flip;
  g.Rebuild(m, world().meshTrees());
  return true;
}

btCollisionShape* MeshCollider::shape() const {
  return geometry_ && geometry_->active ? geometry_->shape.get() : nullptr;
}

bool MeshCollider::HitTriangle(int t, Vec3 origin, Vec3 direction, const Vec3& position, const Quat& rotation,
                               RaycastHit& hit) const {
  if (!geometry_ || t < 0 || static_cast<size_t>(t) * 3 + 3 > geometry_->indices.size()) return false;
  const Geometry& g = *geometry_;
  // Bullet picks the triangle in floats; the distance is worked out again in doubles, so long or
  // grazing rays still report where they meet the face.
  const glm::dquat q(rotation);
  const glm::dvec3 p(position);
  auto corner = [&](int k) {
    return p + q * glm::dvec3(g.vertices[static_cast<size_t>(g.indices[3 * t + k])]);
  };
  const glm::dvec3 a = corner(0), b = corner(1), c = corner(2);
  const glm::dvec3 n = glm::cross(b - a, c - a);
  const glm::dvec3 o(origin), d(direction);
  const double denom = glm::dot(d, n);
  const double len = glm::length(n);
  if (len == 0 || std::abs(denom) < 1e-12 * len) return false;
  const double dist = glm::dot(a - o, n) / denom;
  hit.distance = static_cast<float>(std::max(0.0, dist));
  hit.point = Vec3(o + d * dist);
  hit.normal = Vec3(n / len);
  hit.triangleIndex = t;
  return true;
}

}  // namespace kelpa
