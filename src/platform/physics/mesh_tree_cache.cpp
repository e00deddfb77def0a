#include "platform/physics/mesh_tree_cache.h"

#include <cstring>
#include <utility>

namespace kelpa {
namespace {

// Kept for the world's life even when no collider shares them any more, so a segment copied in
// the middle of a ride finds its tree; a handful covers every spot's wave kinds.
constexpr size_t kKeptTrees = 8;

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

struct MeshTreeCache::Entry {
  // What the tree was built from, compared bit for bit: the same bits build the same tree.
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  btVector3 aabbMin, aabbMax;
  MeshTree tree;
};

MeshTreeCache::MeshTreeCache() = default;
MeshTreeCache::~MeshTreeCache() = default;

std::shared_ptr<const MeshTree> MeshTreeCache::TreeFor(const std::vector<Vec3>& vertices,
                                                       const std::vector<int>& indices,
                                                       btStridingMeshInterface* triangles,
                                                       const btVector3& aabbMin, const btVector3& aabbMax) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!(e.aabbMin == aabbMin) || !(e.aabbMax == aabbMax)) continue;
    if (!SameBytes(e.vertices, vertices) || !SameBytes(e.indices, indices)) continue;
    std::shared_ptr<Entry> found = entries_[i];
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    entries_.push_back(found);
    return std::shared_ptr<const MeshTree>(found, &found->tree);
  }
  auto e = std::make_shared<Entry>();
  e->vertices = vertices;
  e->indices = indices;
  e->aabbMin = aabbMin;
  e->aabbMax = aabbMax;
  e->tree.Build(triangles, aabbMin, aabbMax);
  ++built_;
  if (entries_.size() >= kKeptTrees) entries_.erase(entries_.begin());
  entries_.push_back(e);
  return std::shared_ptr<const MeshTree>(e, &e->tree);
}

}  // namespace kelpa
