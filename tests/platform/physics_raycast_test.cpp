// Ray casts: against a brute-force reference on deformed, refitted meshes and on colliders that
// share a tree; sub-mesh look-up; single-sidedness; transformed, disabled and resized colliders.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "physics_fixture.h"
#include "platform/core/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"

namespace kelpa::physics_test {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// ---------------------------------------------------------------- the reference

struct RefHit {
  int triangle;
  double t;
  glm::dvec3 normal;
};

struct WorldTriangle {
  glm::dvec3 a, b, c;
};

// The mesh's triangles in world space, concatenated over sub-meshes; a mirroring transform keeps
// the faces pointing the way the mesh meant (their corners are swapped).
std::vector<WorldTriangle> WorldTriangles(const Mesh& m, const glm::mat4& toWorld) {
  const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
  std::vector<WorldTriangle> out;
  for (const auto& sub : m.subMeshes) {
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      auto w = [&](uint32_t k) { return glm::dvec3(toWorld * Vec4(m.vertices[k], 1)); };
      WorldTriangle t{w(sub[i]), w(sub[i + 1]), w(sub[i + 2])};
      if (mirrored) std::swap(t.b, t.c);
      out.push_back(t);
    }
  }
  return out;
}

// Möller-Trumbore with back faces culled, in doubles. `margin` > 0 demands the hit stay that far
// inside the triangle (barycentric), off grazing angles and away from both ends of the ray;
// `margin` < 0 lets it be that far outside.
std::optional<RefHit> BruteForce(const std::vector<WorldTriangle>& tris, glm::dvec3 o, glm::dvec3 d,
                                 double maxDistance, double margin) {
  std::optional<RefHit> best;
  for (size_t i = 0; i < tris.size(); ++i) {
    const auto& [a, b, c] = tris[i];
    const glm::dvec3 e1 = b - a, e2 = c - a;
    const glm::dvec3 n = glm::cross(e1, e2);
    const double nLen = glm::length(n);
    const double det = -glm::dot(d, n);  // = e1 . (d x e2); positive when the ray meets the front
    // Strictly, the ray must not graze the face nor start within a hair of its plane.
    if (nLen == 0 || det <= (margin > 0 ? 1e-2 * nLen : 0)) continue;
    const glm::dvec3 s = o - a;
    const glm::dvec3 p = glm::cross(d, e2);
    const double u = glm::dot(s, p) / det;
    const glm::dvec3 q = glm::cross(s, e1);
    const double v = glm::dot(d, q) / det;
    const double t = glm::dot(e2, q) / det;
    if (u < margin || v < margin || u + v > 1 - margin) continue;
    const double ends = margin > 0 ? margin : -margin;
    const double height = t * det / nLen;  // of the origin above the plane
    if (t <= 0 || (margin > 0 && height < ends)) continue;
    if (t > maxDistance * (1 - (margin > 0 ? ends : -ends))) continue;
    if (!best || t < best->t) best = RefHit{static_cast<int>(i), t, n / nLen};
  }
  return best;
}

// Barycentric slack around Bullet's own edge tolerance (1e-4), with room for its float sums.
constexpr double kAmbiguity = 3e-4;

struct RayCase {
  Vec3 origin;
  Vec3 direction;
  float maxDistance;
};

// Rays around a grid of the given extent in object space, of four kinds.
RayCase RandomRay(float extent, int kind) {
  auto r = [](float lo, float hi) { return Random::Range(lo, hi); };
  const Vec3 flat(r(-0.2f * extent, 1.2f * extent), 0, r(-0.2f * extent, 1.2f * extent));
  switch (kind) {
    case 0:  // from above, downwards
      return {flat + Vec3(0, r(0.5f, 4), 0), Vec3(r(-1, 1), -r(0.5f, 2), r(-1, 1)), r(1, 12)};
    case 1:  // from under the whole surface upwards: back faces first, maybe a front face further on
      return {flat + Vec3(0, r(-3, -1.05f), 0), Vec3(r(-1, 1), r(0.05f, 1), r(-1, 1)), r(1, 12)};
    case 2:  // nearly level, long
      return {flat + Vec3(0, r(-0.5f, 1.5f), 0), Vec3(r(-1, 1), r(-0.06f, 0.06f), r(-1, 1)), r(5, 40)};
    default:  // anything
      return {flat + Vec3(0, r(-3, 3), 0), Vec3(r(-1, 1), r(-1, 1), r(-1, 1)), r(0.2f, 20)};
  }
}

// Heights of a rough sea: hills, pits and slopes steep enough that level rays meet faces.
MeshPtr RandomSea(int n, float size) {
  std::vector<float> h(static_cast<size_t>((n + 1) * (n + 1)));
  for (float& y : h) y = Random::Range(-1.0f, 1.0f);
  const float step = size / static_cast<float>(n);
  return MakeGrid(n, size, [=](float x, float z) {
    const int i = static_cast<int>(std::lround(x / step)), j = static_cast<int>(std::lround(z / step));
    return h[static_cast<size_t>(j * (n + 1) + i)];
  });
}

// A copy of a mesh (its own object, the same numbers), as each segment bakes its own.
MeshPtr CopyOf(const Mesh& m) {
  auto c = std::make_shared<Mesh>();
  c->name = m.name;
  c->vertices = m.vertices;
  c->subMeshes = m.subMeshes;
  return c;
}

// What a batch of rays met; the reference must have been put to work.
struct RayTally {
  int compared = 0, ambiguous = 0, hits = 0, behind = 0;
};

// Random rays drawn in the frame of `collider`'s object (whatever its transform, they meet the
// mesh; `lift` raises them with a mesh baked higher), each that the reference answers clearly
// checked against its brute-force answer over `mesh`, the triangles the collider should see.
void CheckRays(const MeshCollider* collider, const Mesh& mesh, int rays, float extent, RayTally& tally,
               float lift = 0) {
  const glm::mat4 toWorld = collider->transform().LocalToWorld();
  const auto tris = WorldTriangles(mesh, toWorld);
  for (int k = 0; k < rays; ++k) {
    const int kind = k % 4;
    RayCase ray = RandomRay(extent, kind);
    const Vec3 origin = Vec3(toWorld * Vec4(ray.origin + Vec3(0, lift, 0), 1));
    const Vec3 direction = Vec3(toWorld * Vec4(ray.direction, 0));
    const glm::dvec3 o(origin), d = glm::normalize(glm::dvec3(direction));
    const auto strict = BruteForce(tris, o, d, ray.maxDistance, kAmbiguity);
    const auto loose = BruteForce(tris, o, d, ray.maxDistance, -kAmbiguity);
    // Near an edge, at a grazing angle or at an end of the ray either answer is right.
    const bool clear =
        strict.has_value() == loose.has_value() &&
        (!strict || (strict->triangle == loose->triangle && std::abs(strict->t - loose->t) < 1e-9));
    if (!clear) {
      ++tally.ambiguous;
      continue;
    }
    ++tally.compared;
    RaycastHit hit;
    const bool got = Physics::Raycast(origin, direction, ray.maxDistance, &hit);
    SCOPED_TRACE("ray " + std::to_string(k) + " kind " + std::to_string(kind));
    ASSERT_EQ(got, strict.has_value());
    if (!got) continue;
    ++tally.hits;
    if (kind == 1) ++tally.behind;
    EXPECT_EQ(hit.collider, collider);
    EXPECT_EQ(hit.triangleIndex, strict->triangle);
    EXPECT_EQ(mesh.SubMeshOfTriangle(hit.triangleIndex), mesh.SubMeshOfTriangle(strict->triangle));
    EXPECT_NEAR(hit.distance, strict->t, 1e-4 * std::max(1.0, strict->t));
    const Vec3 point(o + d * strict->t);
    ExpectNear(hit.point, point, 1e-4f * std::max(1.0f, hit.distance));
    ExpectNear(hit.normal, Vec3(strict->normal), 1e-4f);
  }
}

void ExpectWellUsed(const RayTally& t, int minBehind) {
  EXPECT_GT(t.hits, t.compared / 5);
  EXPECT_GT(t.behind, minBehind);
  EXPECT_LT(t.ambiguous, t.compared / 50);
}

class PhysicsRaycast : public PhysicsTest {};

TEST_F(PhysicsRaycast, MatchesBruteForceOnDeformedMeshesAcrossRefits) {
  Random::Seed(20240611);
  constexpr int kQuads = 20;
  constexpr float kSize = 10;
  constexpr int kRefits = 6;
  constexpr int kRaysPerRefit = 400;

  GameObject* sea = GameObject::Create("Sea");
  auto* collider = sea->AddComponent<MeshCollider>();
  RayTally tally;
  for (int refit = 0; refit < kRefits; ++refit) {
    SCOPED_TRACE("refit " + std::to_string(refit));
    MeshPtr mesh = RandomSea(kQuads, kSize);
    if (refit == kRefits - 1) {
      // The last bake lands in place, announced by MarkChanged only.
      for (Vec3& v : collider->sharedMesh()->vertices) v.y = Random::Range(-1.0f, 1.0f);
      collider->sharedMesh()->MarkChanged();
      mesh = collider->sharedMesh();
    } else {
      collider->SetMesh(mesh);
    }
    // A new place, turn and scale each time; every other one mirrors X.
    Transform& t = sea->transform;
    t.localPosition =
        Vec3(Random::Range(-3.0f, 3.0f), Random::Range(-1.0f, 1.0f), Random::Range(-3.0f, 3.0f));
    t.localRotation =
        math::Euler(Random::Range(-25.0f, 25.0f), Random::Range(0.0f, 360.0f), Random::Range(-25.0f, 25.0f));
    t.localScale = Vec3(Random::Range(0.6f, 1.6f) * (refit % 2 ? -1.0f : 1.0f), Random::Range(0.6f, 1.6f),
                        Random::Range(0.6f, 1.6f));
    CheckRays(collider, *mesh, kRaysPerRefit, kSize, tally);
    if (HasFatalFailure()) return;
  }
  // Same topology every time: one build, then refits only.
  EXPECT_EQ(collider->rebuildCount(), 1);
  ExpectWellUsed(tally, kRefits * 5);
}

TEST_F(PhysicsRaycast, CollidersOfOneMeshShareATreeUntilEachRefitsItsOwn) {
  Random::Seed(977);
  constexpr int kQuads = 20;
  constexpr float kSize = 10;
  constexpr int kRays = 300;
  // Two segments far apart, each on its own copy of one rest shape, as a ride scene's copies start.
  const MeshPtr rest = RandomSea(kQuads, kSize);
  MeshCollider* sea[2];
  for (int i = 0; i < 2; ++i) {
    GameObject* o = GameObject::Create("Sea" + std::to_string(i));
    o->transform.localPosition = Vec3(100.0f * static_cast<float>(i), 0, 0);
    sea[i] = o->AddComponent<MeshCollider>();
    sea[i]->SetMesh(CopyOf(*rest));
  }
  // Bakes well above the rest shape: a shared tree refitted in place would lift the other
  // collider's boxes off its triangles, and its rays would miss.
  auto bakeOf = [&](float lift) {
    MeshPtr m = CopyOf(*rest);
    for (Vec3& v : m->vertices) v.y += lift + Random::Range(-0.5f, 0.5f);
    return m;
  };
  constexpr float kFirstLift = 2, kSecondLift = -3;
  const MeshPtr first = bakeOf(kFirstLift), second = bakeOf(kSecondLift);

  RayTally tally;
  CheckRays(sea[0], *rest, kRays, kSize, tally);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(PhysicsWorld::Current()->treesBuilt(), 1);
  EXPECT_TRUE(sea[0]->sharesTree());
  EXPECT_TRUE(sea[1]->sharesTree());

  sea[0]->SetMesh(first);
  {
    SCOPED_TRACE("the unbaked one, the other's refit still waiting");
    CheckRays(sea[1], *rest, kRays, kSize, tally);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(sea[0]->sharesTree()) << "no ray came near it: its refit waits";
  }
  {
    SCOPED_TRACE("the baked one");
    CheckRays(sea[0], *first, kRays, kSize, tally, kFirstLift);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(sea[0]->sharesTree());
    EXPECT_TRUE(sea[1]->sharesTree());
  }
  {
    SCOPED_TRACE("the unbaked one after the other refitted its copy");
    CheckRays(sea[1], *rest, kRays, kSize, tally);
    ASSERT_FALSE(HasFatalFailure());
  }
  {
    SCOPED_TRACE("both baked; the second switched off and on before its tree took the bake");
    sea[1]->SetMesh(second);
    EXPECT_FALSE(Physics::Raycast(Vec3(-50, 5, -50), Vec3(0, -1, 0), 10));  // takes the bake, fits nothing
    sea[1]->SetEnabled(false);
    sea[1]->SetEnabled(true);
    CheckRays(sea[1], *second, kRays, kSize, tally, kSecondLift);
    ASSERT_FALSE(HasFatalFailure());
    CheckRays(sea[0], *first, kRays, kSize, tally, kFirstLift);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(sea[1]->sharesTree());
  }
  EXPECT_EQ(PhysicsWorld::Current()->treesBuilt(), 1);
  EXPECT_EQ(sea[0]->rebuildCount(), 1);
  EXPECT_EQ(sea[1]->rebuildCount(), 1);
  ExpectWellUsed(tally, 20);
}

TEST_F(PhysicsRaycast, ANewTopologyRebuildsAndClearingKeepsTheTreeForTheNextBake) {
  GameObject* sea = GameObject::Create("Sea");
  auto* collider = sea->AddComponent<MeshCollider>();
  MeshPtr coarse = MakeFlatGrid(4, 4);
  collider->SetMesh(coarse);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(1, 5, 1), Vec3(0, -1, 0), 10, &hit));
  EXPECT_EQ(collider->rebuildCount(), 1);

  collider->SetMesh(MakeFlatGrid(8, 4, 1));
  ASSERT_TRUE(Physics::Raycast(Vec3(1, 5, 1), Vec3(0, -1, 0), 10, &hit));
  EXPECT_NEAR(hit.distance, 4, 1e-5);
  EXPECT_EQ(collider->rebuildCount(), 2);

  // Cleared and assigned again every frame, the way a collider follows a skinned mesh.
  collider->SetMesh(nullptr);
  EXPECT_FALSE(Physics::Raycast(Vec3(1, 5, 1), Vec3(0, -1, 0), 10, &hit));
  collider->SetMesh(MakeFlatGrid(8, 4, 2));
  ASSERT_TRUE(Physics::Raycast(Vec3(1, 5, 1), Vec3(0, -1, 0), 10, &hit));
  EXPECT_NEAR(hit.distance, 3, 1e-5);
  EXPECT_EQ(collider->rebuildCount(), 2);
}

TEST_F(PhysicsRaycast, TriangleIndicesRunThroughTheSubMeshesInOrder) {
  // Two sub-meshes of one triangle each and a third of two, side by side along X, all facing up.
  auto m = std::make_shared<Mesh>();
  for (int i = 0; i <= 4; ++i) {
    m->vertices.emplace_back(static_cast<float>(i), 0, 0);
    m->vertices.emplace_back(static_cast<float>(i), 0, 1);
  }
  auto quadA = [](uint32_t i) { return std::vector<uint32_t>{2 * i, 2 * i + 1, 2 * i + 2}; };
  auto quadB = [](uint32_t i) { return std::vector<uint32_t>{2 * i + 2, 2 * i + 1, 2 * i + 3}; };
  m->subMeshes = {quadA(3), quadB(0), quadA(0)};
  auto third = quadA(1);
  auto fourth = quadB(1);
  m->subMeshes[2].insert(m->subMeshes[2].end(), third.begin(), third.end());
  m->subMeshes[2].insert(m->subMeshes[2].end(), fourth.begin(), fourth.end());

  GameObject::Create("Strip")->AddComponent<MeshCollider>()->SetMesh(m);
  struct Case {
    Vec3 at;
    int triangle, subMesh;
  };
  const Case cases[] = {
      {{3.2f, 0, 0.2f}, 0, 0},  // sub-mesh 0: quad 3's first half
      {{0.8f, 0, 0.8f}, 1, 1},  // sub-mesh 1: quad 0's second half
      {{0.2f, 0, 0.2f}, 2, 2},  // sub-mesh 2 starts at triangle 2
      {{1.2f, 0, 0.2f}, 3, 2}, {{1.8f, 0, 0.8f}, 4, 2},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.at + Vec3(0, 1, 0), Vec3(0, -1, 0), 2, &hit));
    EXPECT_EQ(hit.triangleIndex, c.triangle);
    EXPECT_EQ(m->SubMeshOfTriangle(hit.triangleIndex), c.subMesh);
  }
}

TEST_F(PhysicsRaycast, BackFacesLetRaysThroughEvenWhenNearer) {
  // An upward-facing floor at y = 0 and a downward-facing ceiling at y = 1.
  GameObject::Create("Floor")->AddComponent<MeshCollider>()->SetMesh(MakeFlatGrid(2, 4, 0));
  GameObject* ceiling = GameObject::Create("Ceiling");
  ceiling->transform.localPosition = Vec3(0, 1, 4);
  ceiling->transform.localRotation = math::Euler(180, 0, 0);  // flips it over about X
  ceiling->AddComponent<MeshCollider>()->SetMesh(MakeFlatGrid(2, 4, 0));

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(1, 3, 1), Vec3(0, -1, 0), 10, &hit));
  EXPECT_NEAR(hit.distance, 3, 1e-5);  // through the ceiling's back, onto the floor
  ExpectNear(hit.normal, Vec3(0, 1, 0));
  ASSERT_TRUE(Physics::Raycast(Vec3(1, 0.5f, 1), Vec3(0, 1, 0), 10, &hit));
  EXPECT_NEAR(hit.distance, 0.5f, 1e-5);  // the ceiling from below is its front
  ExpectNear(hit.normal, Vec3(0, -1, 0));
  EXPECT_FALSE(Physics::Raycast(Vec3(1, -1, 1), Vec3(0, 1, 0), 1.4f, &hit));  // floor's back, ceiling too far
  EXPECT_FALSE(Physics::Raycast(Vec3(1, 0, 1), Vec3(0, -1, 0), 5, &hit));     // starting on the floor
}

TEST_F(PhysicsRaycast, DegenerateRaysHitNothing) {
  GameObject::Create("Floor")->AddComponent<MeshCollider>()->SetMesh(MakeFlatGrid(2, 4));
  RaycastHit hit;
  hit.distance = -7;
  EXPECT_FALSE(Physics::Raycast(Vec3(1, 1, 1), Vec3(0, 0, 0), 10, &hit));
  EXPECT_FALSE(Physics::Raycast(Vec3(1, 1, 1), Vec3(0, -1, 0), 0, &hit));
  EXPECT_FALSE(Physics::Raycast(Vec3(1, 1, 1), Vec3(0, -1, 0), 0.99f, &hit));
  EXPECT_EQ(hit.distance, -7);  // untouched
  // The direction's length does not matter.
  ASSERT_TRUE(Physics::Raycast(Vec3(1, 1, 1), Vec3(0, -40, 0), 1.01f, &hit));
  EXPECT_NEAR(hit.distance, 1, 1e-5);
  EXPECT_TRUE(Physics::Raycast(Vec3(1, 1, 1), Vec3(0, -1, 0), 1e30f, nullptr));
}

TEST_F(PhysicsRaycast, MeshCollidersFollowTheirObjectsPlaceTurnAndScale) {
  // A unit square facing +Y, under a parent that is moved, turned and scaled after the bake.
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Square", &parent->transform);
  auto* collider = child->AddComponent<MeshCollider>();
  collider->SetMesh(MakeFlatGrid(1, 1));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0.5f, 1, 0.5f), Vec3(0, -1, 0), 2, &hit));

  parent->transform.localPosition = Vec3(10, 2, 0);
  parent->transform.localRotation = math::Euler(0, 0, 90);  // +Y face now looks along -X
  child->transform.localScale = Vec3(1, 1, 3);
  EXPECT_FALSE(Physics::Raycast(Vec3(0.5f, 1, 0.5f), Vec3(0, -1, 0), 2, &hit));
  // The square spans y 2..3 and z 0..3 in the plane x = 10; seen from -X it is its front.
  ASSERT_TRUE(Physics::Raycast(Vec3(5, 2.5f, 2.5f), Vec3(1, 0, 0), 10, &hit));
  EXPECT_EQ(hit.collider, collider);
  EXPECT_NEAR(hit.distance, 5, 1e-4);
  ExpectNear(hit.point, Vec3(10, 2.5f, 2.5f));
  ExpectNear(hit.normal, Vec3(-1, 0, 0));
  EXPECT_FALSE(Physics::Raycast(Vec3(5, 2.5f, 3.5f), Vec3(1, 0, 0), 10, &hit));    // past the scaled edge
  EXPECT_FALSE(Physics::Raycast(Vec3(15, 2.5f, 2.5f), Vec3(-1, 0, 0), 10, &hit));  // its back

  // Mirrored, the face still looks the way the mesh meant.
  child->transform.localScale = Vec3(-1, 1, 3);
  ASSERT_TRUE(Physics::Raycast(Vec3(5, 1.5f, 2.5f), Vec3(1, 0, 0), 10, &hit));  // spans y 1..2 now
  ExpectNear(hit.normal, Vec3(-1, 0, 0));
  EXPECT_FALSE(Physics::Raycast(Vec3(15, 1.5f, 2.5f), Vec3(-1, 0, 0), 10, &hit));
  EXPECT_EQ(collider->rebuildCount(), 1);
}

TEST_F(PhysicsRaycast, ARayBatchSeesWhatMovedBeforeItAndCollidersAddedInIt) {
  GameObject* square = GameObject::Create("Square");
  square->AddComponent<MeshCollider>()->SetMesh(MakeFlatGrid(1, 1));
  const Vec3 down(0, -1, 0);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0.5f, 1, 0.5f), down, 2, &hit));
  {
    const Physics::RayBatch batch;
    EXPECT_TRUE(Physics::Raycast(Vec3(0.5f, 1, 0.5f), down, 2, &hit));
  }
  // Moved between two batches: the next batch's first ray finds it where it is now.
  square->transform.localPosition = Vec3(10, 0, 0);
  {
    const Physics::RayBatch batch;
    EXPECT_FALSE(Physics::Raycast(Vec3(0.5f, 1, 0.5f), down, 2, &hit));
    ASSERT_TRUE(Physics::Raycast(Vec3(10.5f, 1, 0.5f), down, 2, &hit));
    const Physics::RayBatch inner;  // nested batches are one
    GameObject* other = GameObject::Create("Other");
    other->transform.localPosition = Vec3(20, 0, 0);
    auto* added = other->AddComponent<MeshCollider>();
    added->SetMesh(MakeFlatGrid(1, 1));
    ASSERT_TRUE(Physics::Raycast(Vec3(20.5f, 1, 0.5f), down, 2, &hit));
    EXPECT_EQ(hit.collider, added);
  }
  EXPECT_EQ(Physics::CurrentRayBatch(), 0u);
}

TEST_F(PhysicsRaycast, OnlyEnabledCollidersOnActiveObjectsAreHit) {
  GameObject* floor = GameObject::Create("Floor");
  auto* collider = floor->AddComponent<MeshCollider>();
  collider->SetMesh(MakeFlatGrid(2, 4));
  GameObject* ball = GameObject::Create("Ball");
  ball->transform.localPosition = Vec3(3, 0, 3);
  auto* sphere = ball->AddComponent<SphereCollider>();
  const Vec3 down(0, -1, 0);

  EXPECT_TRUE(Physics::Raycast(Vec3(1, 1, 1), down, 5));
  collider->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Vec3(1, 1, 1), down, 5));
  collider->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast(Vec3(1, 1, 1), down, 5));
  floor->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(Vec3(1, 1, 1), down, 5));
  floor->SetActive(true);
  EXPECT_TRUE(Physics::Raycast(Vec3(1, 1, 1), down, 5));

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(3, 2, 3), down, 5, &hit));
  EXPECT_EQ(hit.collider, sphere);
  EXPECT_EQ(hit.triangleIndex, -1);
  sphere->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(Vec3(3, 2, 3), down, 5, &hit));
  EXPECT_EQ(hit.collider, collider);

  GameObject::Destroy(floor);
  engine.RunFrames(1);
  EXPECT_FALSE(Physics::Raycast(Vec3(1, 1, 1), down, 5));
}

TEST_F(PhysicsRaycast, BoxesAndSpheresAreHitFromOutsideAtTheirCurrentSize) {
  GameObject* ball = GameObject::Create("Ball");
  ball->transform.localPosition = Vec3(0, 0, 5);
  auto* sphere = ball->AddComponent<SphereCollider>();
  sphere->radius = 1;
  GameObject* crate = GameObject::Create("Crate");
  crate->transform.localPosition = Vec3(10, 0, 0);
  crate->transform.localRotation = math::Euler(0, 45, 0);
  auto* box = crate->AddComponent<BoxCollider>();
  box->size = Vec3(2, 2, 2);
  box->center = Vec3(0, 1, 0);

  struct Case {
    const char* what;
    Vec3 origin, direction;
    bool hits;
    float distance;
    Vec3 normal;
  };
  const float diagonal = std::sqrt(2.0f);
  const Case cases[] = {
      {"sphere, head on", {0, 0, 0}, {0, 0, 1}, true, 4, {0, 0, -1}},
      {"sphere, from inside", {0, 0, 5.5f}, {0, 0, 1}, false, 0, {}},
      {"sphere, beside", {1.5f, 0, 0}, {0, 0, 1}, false, 0, {}},
      {"box, onto an edge turned to us", {10, 1, -5}, {0, 0, 1}, true, 5 - diagonal, {0, 0, 0}},
      {"box, from above onto its raised top", {10, 5, 0}, {0, -1, 0}, true, 3, {0, 1, 0}},
      {"box, below its centre offset", {5, -0.5f, 0}, {1, 0, 0}, false, 0, {}},
      {"box, from inside", {10, 1, 0}, {1, 0, 0}, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(c.origin, c.direction, 20, &hit), c.hits);
    if (!c.hits) continue;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4);
    if (c.normal != Vec3(0)) ExpectNear(hit.normal, c.normal);
  }

  // A new radius counts at once.
  sphere->radius = 2;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 20, &hit));
  EXPECT_NEAR(hit.distance, 3, 1e-5);
  EXPECT_EQ(hit.collider, sphere);
}

}  // namespace
}  // namespace kelpa::physics_test
