// The mesh colliders' bounding trees: a refit gives exactly Bullet's nodes; a tree reading another's
// nodes copies them before it changes them; the cache hands out a tree only for the same numbers.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "physics_fixture.h"
#include "platform/core/random.h"
#include "platform/physics/mesh_tree.h"
#include "platform/physics/mesh_tree_cache.h"

namespace kelpa::physics_test {
namespace {

// A mesh as a collider hands it to Bullet: one indexed part over its own arrays.
struct Triangles {
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  btVector3 aabbMin, aabbMax;
  btTriangleIndexVertexArray arrays;

  explicit Triangles(const Mesh& m) : vertices(m.vertices) {
    for (const auto& sub : m.subMeshes) indices.insert(indices.end(), sub.begin(), sub.end());
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    arrays.addIndexedMesh(part, PHY_INTEGER);
    Measure();
  }
  // The box of the vertices as they are now.
  void Measure() {
    aabbMin = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    aabbMax = -aabbMin;
    for (const Vec3& v : vertices) {
      aabbMin.setMin(btVector3(v.x, v.y, v.z));
      aabbMax.setMax(btVector3(v.x, v.y, v.z));
    }
    arrays.setPremadeAabb(aabbMin, aabbMax);
  }
};

// A grid of heights drawn at random.
MeshPtr RandomHeights(int n, float size, float amplitude) {
  auto h = std::make_shared<std::vector<float>>();
  for (int i = 0; i < (n + 1) * (n + 1); ++i) h->push_back(Random::Range(-amplitude, amplitude));
  const float step = size / static_cast<float>(n);
  return MakeGrid(n, size, [=](float x, float z) {
    const int i = static_cast<int>(x / step + 0.5f), j = static_cast<int>(z / step + 0.5f);
    return (*h)[static_cast<size_t>(j * (n + 1) + i)];
  });
}

template <class Tree>
std::vector<btQuantizedBvhNode> NodesOf(Tree& t) {
  QuantizedNodeArray& a = t.getQuantizedNodeArray();
  return std::vector<btQuantizedBvhNode>(&a[0], &a[0] + a.size());
}

template <class Tree>
std::vector<btBvhSubtreeInfo> HeadersOf(Tree& t) {
  BvhSubtreeInfoArray& a = t.getSubtreeInfoArray();
  return std::vector<btBvhSubtreeInfo>(&a[0], &a[0] + a.size());
}

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

TEST(PhysicsMeshTree, RefitsGiveBulletsOwnNodesBitForBit) {
  Random::Seed(5150);
  struct Case {
    const char* what;
    int quads;
    float amplitude;  // of the random heights after the refit
    float slope;      // along X, added to them
    Vec3 scale;       // applied to every vertex after the refit
    Vec3 offset{0};   // then added: a segment far down the wave, in negative corners
  };
  const Case cases[] = {
      {"small and rough", 3, 1.0f, 0.3f, Vec3(1)},
      {"large, several subtrees", 60, 2.0f, 0.3f, Vec3(1)},
      {"squashed flat: boxes of no height", 20, 0.0f, 0.0f, Vec3(1)},
      {"stretched far out of the built box", 20, 1.0f, 0.3f, Vec3(40, 3, 0.1f)},
      {"moved far off the origin", 20, 1.5f, 0.2f, Vec3(1), Vec3(-1234.5f, -60.25f, 877.125f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshPtr mesh = RandomHeights(c.quads, 10, 1);
    Triangles tris(*mesh);
    MeshTree mine;
    mine.Build(&tris.arrays, tris.aabbMin, tris.aabbMax);
    btOptimizedBvh bullet;
    bullet.build(&tris.arrays, true, tris.aabbMin, tris.aabbMax);
    ASSERT_TRUE(SameBytes(NodesOf(mine), NodesOf(bullet)));

    for (int round = 0; round < 3; ++round) {
      for (Vec3& v : tris.vertices) {
        v = Vec3(v.x, Random::Range(-c.amplitude, c.amplitude) + c.slope * v.x, v.z) * c.scale + c.offset;
      }
      tris.Measure();
      mine.Refit(tris.vertices, tris.indices, tris.aabbMin, tris.aabbMax);
      bullet.refit(&tris.arrays, tris.aabbMin, tris.aabbMax);
      EXPECT_TRUE(SameBytes(NodesOf(mine), NodesOf(bullet))) << "round " << round;
      EXPECT_TRUE(SameBytes(HeadersOf(mine), HeadersOf(bullet))) << "round " << round;
    }
  }
}

TEST(PhysicsMeshTree, ASharerReadsTheSourceUntilItTakesACopyToRefit) {
  Random::Seed(8);
  MeshPtr mesh = RandomHeights(12, 10, 1);
  Triangles tris(*mesh);
  auto source = std::make_shared<MeshTree>();
  source->Build(&tris.arrays, tris.aabbMin, tris.aabbMax);
  const auto built = NodesOf(*source);

  MeshTree sharer;
  sharer.Share(source);
  EXPECT_TRUE(sharer.shared());
  EXPECT_EQ(&sharer.getQuantizedNodeArray()[0], &source->getQuantizedNodeArray()[0]);  // no copy yet
  EXPECT_TRUE(SameBytes(NodesOf(sharer), built));

  sharer.MakeOwn();
  EXPECT_FALSE(sharer.shared());
  EXPECT_NE(&sharer.getQuantizedNodeArray()[0], &source->getQuantizedNodeArray()[0]);
  EXPECT_TRUE(SameBytes(NodesOf(sharer), built));
  for (Vec3& v : tris.vertices) v.y += 5;
  tris.Measure();
  sharer.Refit(tris.vertices, tris.indices, tris.aabbMin, tris.aabbMax);
  EXPECT_FALSE(SameBytes(NodesOf(sharer), built));
  EXPECT_TRUE(SameBytes(NodesOf(*source), built)) << "the source must never change under its sharers";

  // A sharer that goes first leaves the source whole; one that outlives it keeps it alive.
  {
    MeshTree brief;
    brief.Share(source);
  }
  EXPECT_TRUE(SameBytes(NodesOf(*source), built));
  MeshTree last;
  last.Share(source);
  source.reset();
  EXPECT_TRUE(SameBytes(NodesOf(last), built));
}

TEST(PhysicsMeshTree, TheCacheHandsOutATreeOnlyForTheSameNumbers) {
  Random::Seed(31);
  MeshPtr mesh = RandomHeights(8, 10, 1);
  Triangles a(*mesh), b(*mesh);
  MeshTreeCache cache;
  auto ta = cache.TreeFor(a.vertices, a.indices, &a.arrays, a.aabbMin, a.aabbMax);
  auto tb = cache.TreeFor(b.vertices, b.indices, &b.arrays, b.aabbMin, b.aabbMax);
  EXPECT_EQ(ta, tb);
  EXPECT_EQ(cache.treesBuilt(), 1);

  struct Change {
    const char* what;
    void (*apply)(Triangles&);
  };
  const Change changes[] = {
      {"one coordinate a float step away",
       [](Triangles& t) { t.vertices[7].y = std::nextafter(t.vertices[7].y, 9.0f); }},
      {"zero of the other sign", [](Triangles& t) { t.vertices[0].x = -t.vertices[0].x; }},  // x is 0 there
      {"two corners swapped", [](Triangles& t) { std::swap(t.indices[1], t.indices[2]); }},
  };
  int built = 1;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    Triangles t(*mesh);
    c.apply(t);
    t.Measure();
    auto tree = cache.TreeFor(t.vertices, t.indices, &t.arrays, t.aabbMin, t.aabbMax);
    EXPECT_NE(tree, ta);
    EXPECT_EQ(cache.treesBuilt(), ++built);
  }
  // Still there for the first numbers, with no collider holding it.
  ta.reset();
  tb.reset();
  cache.TreeFor(a.vertices, a.indices, &a.arrays, a.aabbMin, a.aabbMax);
  EXPECT_EQ(cache.treesBuilt(), built);
}

}  // namespace
}  // namespace kelpa::physics_test
