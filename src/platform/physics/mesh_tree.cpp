#include "platform/physics/mesh_tree.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace kelpa {
namespace {

// By value, so they compile to conditional moves: which of two boxes is larger is anyone's guess.
inline unsigned short Least(unsigned short a, unsigned short b) {
  return b < a ? b : a;
}
inline unsigned short Greatest(unsigned short a, unsigned short b) {
  return a < b ? b : a;
}

}  // namespace

MeshTree::~MeshTree() {
  ForgetShared();
}

void MeshTree::Build(btStridingMeshInterface* triangles, const btVector3& aabbMin, const btVector3& aabbMax) {
  assert(!shared());
  build(triangles, /*useQuantizedAabbCompression=*/true, aabbMin, aabbMax);
  // Walked once here, so a refit runs down two flat lists without a branch on the kind of node,
  // and meets the inner nodes lowest first: a node's children are done a whole level before it,
  // not one store before (a parent right after its left child waits on that child's store).
  auto layout = std::make_shared<Layout>();
  const btQuantizedBvhNode* nodes = &m_quantizedContiguousNodes[0];
  struct Inner {
    int node, left, right, height;
  };
  std::vector<Inner> inner;
  std::vector<int> height(static_cast<size_t>(m_curNodeIndex), 0);
  for (int i = m_curNodeIndex - 1; i >= 0; --i) {
    const btQuantizedBvhNode& node = nodes[i];
    if (node.isLeafNode()) {
      assert(node.getPartId() == 0);  // one indexed part: the whole mesh
      layout->leaves.insert(layout->leaves.end(), {i, node.getTriangleIndex()});
    } else {
      const btQuantizedBvhNode& left = nodes[i + 1];
      const int right = left.isLeafNode() ? i + 2 : i + 1 + left.getEscapeIndex();
      const int h = 1 + std::max(height[static_cast<size_t>(i + 1)], height[static_cast<size_t>(right)]);
      height[static_cast<size_t>(i)] = h;
      inner.push_back({i, i + 1, right, h});
    }
  }
  std::stable_sort(inner.begin(), inner.end(),
                   [](const Inner& a, const Inner& b) { return a.height < b.height; });
  for (const Inner& n : inner) layout->inner.insert(layout->inner.end(), {n.node, n.left, n.right});
  layout_ = std::move(layout);
}

void MeshTree::Share(std::shared_ptr<const MeshTree> source) {
  assert(source && source->m_useQuantization && source->m_quantizedContiguousNodes.size() > 0);
  ForgetShared();
  const MeshTree& s = *source;
  m_bvhAabbMin = s.m_bvhAabbMin;
  m_bvhAabbMax = s.m_bvhAabbMax;
  m_bvhQuantization = s.m_bvhQuantization;
  m_bulletVersion = s.m_bulletVersion;
  m_curNodeIndex = s.m_curNodeIndex;
  m_useQuantization = s.m_useQuantization;
  m_traversalMode = s.m_traversalMode;
  m_subtreeHeaderCount = s.m_subtreeHeaderCount;
  layout_ = s.layout_;
  // Bullet reads serialised trees in place the same way: arrays over memory they do not own.
  // Queries only read them; MakeOwn copies before anything writes.
  auto& nodes = const_cast<QuantizedNodeArray&>(s.m_quantizedContiguousNodes);
  m_quantizedContiguousNodes.initializeFromBuffer(&nodes[0], nodes.size(), nodes.size());
  auto& headers = const_cast<BvhSubtreeInfoArray&>(s.m_SubtreeHeaders);
  m_SubtreeHeaders.initializeFromBuffer(headers.size() ? &headers[0] : nullptr, headers.size(),
                                        headers.size());
  source_ = std::move(source);
}

void MeshTree::MakeOwn() {
  if (!source_) return;
  ForgetShared();
  m_quantizedContiguousNodes.copyFromArray(source_->m_quantizedContiguousNodes);
  m_SubtreeHeaders.copyFromArray(source_->m_SubtreeHeaders);
  source_.reset();
}

void MeshTree::ForgetShared() {
  if (!source_) return;
  // clear() frees only memory an array owns; these arrays own none while sharing.
  m_quantizedContiguousNodes.clear();
  m_SubtreeHeaders.clear();
}

void MeshTree::Refit(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                     const btVector3& aabbMin, const btVector3& aabbMax) {
  assert(!shared() && m_useQuantization && layout_);
  setQuantizationValues(aabbMin, aabbMax);
  // Every box comes from the same operations btOptimizedBvh::updateBvhNodes makes, so the nodes
  // are bit for bit the ones it gives: leaves from their corners, then each inner node from its
  // two children once both are done. Only the order differs, and a box depends on nothing else.
  btQuantizedBvhNode* nodes = &m_quantizedContiguousNodes[0];
  const std::vector<int>& leaves = layout_->leaves;
  for (size_t k = 0; k < leaves.size(); k += 2) {
    btQuantizedBvhNode& node = nodes[leaves[k]];
    const int* corner = &indices[static_cast<size_t>(3 * leaves[k + 1])];
    btVector3 lo(btScalar(BT_LARGE_FLOAT), btScalar(BT_LARGE_FLOAT), btScalar(BT_LARGE_FLOAT));
    btVector3 hi(btScalar(-BT_LARGE_FLOAT), btScalar(-BT_LARGE_FLOAT), btScalar(-BT_LARGE_FLOAT));
    for (int j = 0; j < 3; ++j) {
      const Vec3& v = vertices[static_cast<size_t>(corner[j])];
      const btVector3 p(v.x, v.y, v.z);
      lo.setMin(p);
      hi.setMax(p);
    }
    quantize(node.m_quantizedAabbMin, lo, 0);
    quantize(node.m_quantizedAabbMax, hi, 1);
  }
  const std::vector<int>& inner = layout_->inner;
  for (size_t k = 0; k < inner.size(); k += 3) {
    btQuantizedBvhNode& node = nodes[inner[k]];
    const btQuantizedBvhNode& left = nodes[inner[k + 1]];
    const btQuantizedBvhNode& right = nodes[inner[k + 2]];
    for (int a = 0; a < 3; ++a) {
      node.m_quantizedAabbMin[a] = Least(left.m_quantizedAabbMin[a], right.m_quantizedAabbMin[a]);
      node.m_quantizedAabbMax[a] = Greatest(left.m_quantizedAabbMax[a], right.m_quantizedAabbMax[a]);
    }
  }
  for (int i = 0; i < m_SubtreeHeaders.size(); ++i) {
    btBvhSubtreeInfo& subtree = m_SubtreeHeaders[i];
    subtree.setAabbFromQuantizeNode(nodes[subtree.m_rootNodeIndex]);
  }
}

}  // namespace kelpa
