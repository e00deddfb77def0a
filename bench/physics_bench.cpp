// The cost of a wave bake reaching the collider and of the surfer's ray casts, each against its
// reference: a refit of a 5,000-triangle segment, and a new topology whose tree the world already
// holds (as each copy of a segment finds the one built for the first), against a full rebuild of
// the tree; 10 ray casts through the world (with 1 or 100 segments in it) against 10 brute-force
// casts over the same triangles.

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh.h"

namespace kelpa {
namespace {

constexpr int kColumns = 50;  // 50 x 50 quads: 5,000 triangles
constexpr float kSegmentWidth = 5;
constexpr int kRaysPerStep = 10;

// A swell over one segment, in two sub-meshes; `phase` moves it, as successive bakes do.
MeshPtr Segment(float phase, bool rotateIndices = false) {
  auto m = std::make_shared<Mesh>();
  const float step = kSegmentWidth / kColumns;
  for (int j = 0; j <= kColumns; ++j) {
    for (int i = 0; i <= kColumns; ++i) {
      const float x = static_cast<float>(i) * step, z = static_cast<float>(j) * step;
      m->vertices.emplace_back(x, std::sin(z + phase) + 0.2f * std::cos(3 * x - phase), z);
    }
  }
  m->subMeshes.assign(2, {});
  auto at = [](int i, int j) { return static_cast<uint32_t>(j * (kColumns + 1) + i); };
  for (int j = 0; j < kColumns; ++j) {
    for (int i = 0; i < kColumns; ++i) {
      auto& sub = m->subMeshes[j < kColumns * 4 / 5 ? 0 : 1];
      sub.insert(sub.end(),
                 {at(i, j), at(i, j + 1), at(i + 1, j), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
    }
  }
  // The same triangles starting from another corner: a different topology for the collider.
  if (rotateIndices) {
    auto& s = m->subMeshes[0];
    for (size_t k = 0; k + 2 < s.size(); k += 3) std::swap(s[k], s[k + 1]), std::swap(s[k + 1], s[k + 2]);
  }
  return m;
}

// Rays from above the segment, down and along it, as a surfer probes the face.
struct Ray {
  Vec3 origin, direction;
};
std::vector<Ray> Rays() {
  std::vector<Ray> rays;
  for (int k = 0; k < kRaysPerStep; ++k) {
    const float f = static_cast<float>(k) / kRaysPerStep;
    rays.push_back({Vec3(0.5f + 4 * f, 3, 1 + 3 * f), Vec3(0.3f * (f - 0.5f), -1, 0.2f)});
  }
  return rays;
}

void BM_Bake_Refit5000Triangles(benchmark::State& state) {
  Engine engine;
  auto* collider = GameObject::Create("wave")->AddComponent<MeshCollider>();
  MeshPtr bakes[2] = {Segment(0), Segment(0.5f)};
  collider->SetMesh(bakes[0]);
  Physics::Raycast(Vec3(1, 3, 1), Vec3(0, -1, 0), 10);
  int i = 0;
  for (auto _ : state) {
    collider->SetMesh(bakes[++i % 2]);
    // The next ray brings the collider up to date.
    benchmark::DoNotOptimize(Physics::Raycast(Vec3(1, 3, 1), Vec3(0, -1, 0), 10));
  }
  if (collider->rebuildCount() != 1) state.SkipWithError("a same-topology bake rebuilt the tree");
}
BENCHMARK(BM_Bake_Refit5000Triangles);

// Two topologies in turn, both trees already in the world: each bake takes one up again.
void BM_Bake_TreeFoundReady5000Triangles(benchmark::State& state) {
  Engine engine;
  auto* collider = GameObject::Create("wave")->AddComponent<MeshCollider>();
  MeshPtr bakes[2] = {Segment(0), Segment(0, true)};
  for (const MeshPtr& m : bakes) {
    collider->SetMesh(m);
    Physics::Raycast(Vec3(1, 3, 1), Vec3(0, -1, 0), 10);
  }
  int i = 0;
  for (auto _ : state) {
    collider->SetMesh(bakes[++i % 2]);
    benchmark::DoNotOptimize(Physics::Raycast(Vec3(1, 3, 1), Vec3(0, -1, 0), 10));
  }
  state.counters["built"] = PhysicsWorld::Current()->treesBuilt();  // 2: the ones made before
}
BENCHMARK(BM_Bake_TreeFoundReady5000Triangles);

// Reference: the tree built from scratch at every bake (a new topology each time, and more
// shapes than the world keeps trees for, so none is found ready).
void BM_Bake_Rebuild5000Triangles(benchmark::State& state) {
  Engine engine;
  auto* collider = GameObject::Create("wave")->AddComponent<MeshCollider>();
  constexpr int kShapes = 16;
  std::vector<MeshPtr> bakes;
  for (int k = 0; k < kShapes; ++k) bakes.push_back(Segment(0.1f * static_cast<float>(k), k % 2 == 1));
  int i = 0;
  for (auto _ : state) {
    collider->SetMesh(bakes[static_cast<size_t>(++i % kShapes)]);
    benchmark::DoNotOptimize(Physics::Raycast(Vec3(1, 3, 1), Vec3(0, -1, 0), 10));
  }
  if (PhysicsWorld::Current()->treesBuilt() < state.iterations()) {
    state.SkipWithError("a tree was found ready");
  }
}
BENCHMARK(BM_Bake_Rebuild5000Triangles);

// Ten casts of a step; the argument is how many segments stand in the world (the ray meets one).
void BM_Raycast_10Rays(benchmark::State& state) {
  Engine engine;
  MeshPtr mesh = Segment(0);
  for (int s = 0; s < state.range(0); ++s) {
    GameObject* o = GameObject::Create("wave");
    o->transform.localPosition = Vec3(kSegmentWidth * static_cast<float>(s), 0, 0);
    o->AddComponent<MeshCollider>()->SetMesh(mesh);
  }
  const auto rays = Rays();
  Physics::Raycast(Vec3(1, 3, 1), Vec3(0, -1, 0), 10);
  for (auto _ : state) {
    for (const Ray& r : rays) {
      RaycastHit hit;
      benchmark::DoNotOptimize(Physics::Raycast(r.origin, r.direction, 10, &hit));
      benchmark::DoNotOptimize(hit);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRaysPerStep);
}
BENCHMARK(BM_Raycast_10Rays)->Arg(1)->Arg(100);

// Reference: the same ten rays tested against every triangle of one segment.
void BM_BruteForce_10Rays(benchmark::State& state) {
  const MeshPtr mesh = Segment(0);
  const auto rays = Rays();
  for (auto _ : state) {
    for (const Ray& r : rays) {
      const Vec3 d = glm::normalize(r.direction);
      float best = 10;
      for (const auto& sub : mesh->subMeshes) {
        for (size_t k = 0; k + 2 < sub.size(); k += 3) {
          const Vec3 a = mesh->vertices[sub[k]], e1 = mesh->vertices[sub[k + 1]] - a,
                     e2 = mesh->vertices[sub[k + 2]] - a;
          const Vec3 p = glm::cross(d, e2);
          const float det = glm::dot(e1, p);
          if (det <= 1e-9f) continue;
          const Vec3 s = r.origin - a;
          const float u = glm::dot(s, p) / det;
          const Vec3 q = glm::cross(s, e1);
          const float v = glm::dot(d, q) / det;
          const float t = glm::dot(e2, q) / det;
          if (u >= 0 && v >= 0 && u + v <= 1 && t > 0 && t < best) best = t;
        }
      }
      benchmark::DoNotOptimize(best);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRaysPerStep);
}
BENCHMARK(BM_BruteForce_10Rays);

}  // namespace
}  // namespace kelpa

BENCHMARK_MAIN();
