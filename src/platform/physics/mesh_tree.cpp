#include "platform/physics/mesh_tree.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelpa {
namespace {

// By value, so they compile to conditional moves: which of two boxes is larger is anyone's guess.
[[maybe_unused]] inline unsigned short Least(unsigned short a, unsigned short b) {
  return b < a ? b : a;
}
[[maybe_unused]] inline unsigned short Greatest(unsigned short a, unsigned short b) {
  return a < b ? b : a;
}

static_assert(sizeof(btQuantizedBvhNode) == 16, "a node is its box (six lanes) and an index");

// The box of `out` (a node: lanes 0..2 least, 3..5 greatest, its index after them) spanning the
// boxes a, b and c, laid out the same way; the index is left as it was.
#if defined(__SSE2__)
inline __m128i LeastU16(__m128i a, __m128i b) {
  return _mm_sub_epi16(a, _mm_subs_epu16(a, b));
}
inline __m128i GreatestU16(__m128i a, __m128i b) {
  return _mm_add_epi16(b, _mm_subs_epu16(a, b));
}
inline void Span(const void* a, const void* b, const void* c, void* out) {
  const __m128i lows = _mm_setr_epi16(-1, -1, -1, 0, 0, 0, 0, 0);
  const __m128i highs = _mm_setr_epi16(0, 0, 0, -1, -1, -1, 0, 0);
  const __m128i va = _mm_loadu_si128(static_cast<const __m128i*>(a));
  const __m128i vb = _mm_loadu_si128(static_cast<const __m128i*>(b));
  const __m128i vc = _mm_loadu_si128(static_cast<const __m128i*>(c));
  const __m128i keep = _mm_loadu_si128(static_cast<const __m128i*>(out));
  const __m128i least = LeastU16(LeastU16(va, vb), vc);
  const __m128i greatest = GreatestU16(GreatestU16(va, vb), vc);
  const __m128i box = _mm_or_si128(_mm_and_si128(least, lows), _mm_and_si128(greatest, highs));
  _mm_storeu_si128(static_cast<__m128i*>(out),
                   _mm_or_si128(box, _mm_andnot_si128(_mm_or_si128(lows, highs), keep)));
}
#else
inline void Span(const void* a, const void* b, const void* c, void* out) {
  unsigned short la[6], lb[6], lc[6], box[6];
  std::memcpy(la, a, sizeof la);
  std::memcpy(lb, b, sizeof lb);
  std::memcpy(lc, c, sizeof lc);
  for (int j = 0; j < 3; ++j) {
    box[j] = Least(Least(la[j], lb[j]), lc[j]);
    box[3 + j] = Greatest(Greatest(la[3 + j], lb[3 + j]), lc[3 + j]);
  }
  std::memcpy(out, box, sizeof box);
}
#endif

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

#if defined(__SSE2__)
// btQuantizedBvh::quantize for the low and the high corner at once, four lanes at a time: the same
// float operations in the same order (subtract, multiply, add one for the high corner), truncated
// to integers the same way, so every lane comes out bit for bit as Bullet's.
void MeshTree::QuantizeCorners(const std::vector<Vec3>& vertices) {
  const btVector3& lo = m_bvhAabbMin;
  const btVector3& scale = m_bvhQuantization;
  const __m128 boxLo = _mm_setr_ps(lo.x(), lo.y(), lo.z(), 0);
  const __m128 quant = _mm_setr_ps(scale.x(), scale.y(), scale.z(), 0);
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128i even = _mm_set1_epi32(0xfffe), odd = _mm_set1_epi32(1);
  // Signed packing saturates at 32767: shifted down by half the range and back after.
  const __m128i half = _mm_set1_epi32(0x8000);
  const __m128i back = _mm_set1_epi16(static_cast<short>(0x8000));
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vec3& v = vertices[i];
    // x and y as one unaligned 8-byte load, z alone: never past the vertex's 12 bytes.
    const __m128 xy = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&v.x)));
    const __m128 p = _mm_movelh_ps(xy, _mm_load_ss(&v.z));
    const __m128 at = _mm_mul_ps(_mm_sub_ps(p, boxLo), quant);
    const __m128 low = _mm_castsi128_ps(_mm_and_si128(_mm_cvttps_epi32(at), even));
    const __m128 high = _mm_castsi128_ps(_mm_or_si128(_mm_cvttps_epi32(_mm_add_ps(at, one)), odd));
    // Lanes low x, y, z, high x | high y, z, 0, 0.
    const __m128 lowZHighX = _mm_shuffle_ps(low, high, _MM_SHUFFLE(0, 0, 2, 2));
    const __m128i first = _mm_castps_si128(_mm_shuffle_ps(low, lowZHighX, _MM_SHUFFLE(2, 0, 1, 0)));
    const __m128i second = _mm_castps_si128(_mm_shuffle_ps(high, _mm_setzero_ps(), _MM_SHUFFLE(0, 0, 2, 1)));
    const __m128i packed = _mm_packs_epi32(_mm_sub_epi32(first, half), _mm_sub_epi32(second, half));
    _mm_store_si128(reinterpret_cast<__m128i*>(corners_[i].lanes), _mm_xor_si128(packed, back));
  }
}
#else
void MeshTree::QuantizeCorners(const std::vector<Vec3>& vertices) {
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vec3& v = vertices[i];
    const btVector3 p(v.x, v.y, v.z);
    quantize(corners_[i].lanes, p, 0);
    quantize(corners_[i].lanes + 3, p, 1);
  }
}
#endif

void MeshTree::Refit(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                     const btVector3& aabbMin, const btVector3& aabbMax) {
  assert(!shared() && m_useQuantization && layout_);
  setQuantizationValues(aabbMin, aabbMax);
  // Every box comes out bit for bit as btOptimizedBvh::updateBvhNodes makes it: leaves from their
  // corners, then each inner node from its two children once both are done. Only the order
  // differs, and a box depends on nothing else. Quantizing is monotone along each axis, so the
  // quantized box of a triangle's corners is the least and greatest of its corners quantized one by
  // one: each vertex is quantized once, not once for every triangle it is a corner of.
  corners_.resize(vertices.size());
  QuantizeCorners(vertices);
  btQuantizedBvhNode* nodes = &m_quantizedContiguousNodes[0];
  const std::vector<int>& leaves = layout_->leaves;
  for (size_t k = 0; k < leaves.size(); k += 2) {
    const int* corner = &indices[static_cast<size_t>(3 * leaves[k + 1])];
    Span(&corners_[static_cast<size_t>(corner[0])], &corners_[static_cast<size_t>(corner[1])],
         &corners_[static_cast<size_t>(corner[2])], &nodes[leaves[k]]);
  }
  const std::vector<int>& inner = layout_->inner;
  for (size_t k = 0; k < inner.size(); k += 3) {
    const btQuantizedBvhNode& left = nodes[inner[k + 1]];
    Span(&left, &left, &nodes[inner[k + 2]], &nodes[inner[k]]);
  }
  for (int i = 0; i < m_SubtreeHeaders.size(); ++i) {
    btBvhSubtreeInfo& subtree = m_SubtreeHeaders[i];
    subtree.setAabbFromQuantizeNode(nodes[subtree.m_rootNodeIndex]);
  }
}

}  // namespace kelpa
