// The wave's cost per fixed step on the largest wave (Snapper Rocks, 100 segments of the real
// segment mesh): the joint step alone, and the whole wave's step (the joint step plus every
// segment applying its weights and the segments under the surfer rebuilding their collision
// mesh), with the surfer in the middle of the wave and every joint breaking, so every segment has
// new weights on every working step. References: the joint step alone, and a bare refit of the
// collision mesh (MeshCollider::SetMesh with the same topology), the one costly part of a segment.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/wave_mesh/wave_segment_mesh.h"
#include "frame/global.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_components.h"
#include "wave/wave_builder.h"
#include "wave/wave_move.h"

namespace kelpa {
namespace {

constexpr int kSegments = 100;  // Snapper Rocks' segment count
constexpr int kOneFixedStepPerFrame = 50;
constexpr float kFixedStep = 0.02f;

class BenchRider : public ComponentT<BenchRider>, public WaveRider {
 public:
  void AddWaveForce() override { ++pushes; }
  int pushes = 0;
};

struct SnapperScene {
  Engine engine;
  WaveSnapper* wave = nullptr;
  std::vector<WaveJoint> fresh;  // every joint breaking from the start

  SnapperScene() {
    Log::SetEchoToStderr(false);
    Time::SetTargetFrameRate(kOneFixedStepPerFrame);
    Global::ResetForTests();
    const WaveSegmentParams params = PresetFor("snapper", 0);

    GameObject* player = GameObject::Create("Player");
    auto* rider = player->AddComponent<BenchRider>();
    // In the middle of the wave, off the segment centre: two segments within one width.
    rider->surferPos = Vec3((kSegments / 2 + 0.3f) * params.width, 0.5f, 2);
    player->transform.localPosition = rider->surferPos;
    GameObject::Create("Main Camera");

    GameObject* w = GameObject::Create("wave");
    w->SetActive(false);
    w->tag = "wave";
    auto* skin = w->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(BuildWaveSegmentMesh(params));
    skin->SetSharedMaterial(0, std::make_shared<Material>());
    skin->SetSharedMaterial(1, std::make_shared<Material>());
    w->AddComponent<MeshCollider>();
    auto* move = w->AddComponent<WaveMove>();
    GameObject* wall = GameObject::Create("wall", &w->transform);
    wall->tag = "wall";
    wall->AddComponent<MeshCollider>()->SetMesh(BuildWaveWallMesh(params));
    GameObject* spray = GameObject::Create("LipSpray", &w->transform);
    spray->AddComponent<ParticleSystem>();
    move->bottomHitParticle = spray;

    GameObject* host = GameObject::Create("WavePoint");
    host->SetActive(false);
    wave = host->AddComponent<WaveSnapper>();
    wave->spotNo = Global::SPOT_SNAPPER;
    wave->quantityLeft = wave->quantityRight = kSegments;
    wave->waveSpeed = {70, 55, 45, 60, 35, 70, 40, 35, 30, 25};
    w->SetActive(true);
    host->SetActive(true);
    engine.RunFrame();  // scene start: 100 segments and the recipe

    // Every segment in view (no cameras here to decide it).
    for (WaveMove* m : wave->waveMoveList)
      m->gameObject()->GetComponent<SkinnedMeshRenderer>()->isVisible = true;
    fresh = wave->waveJointArray;
    for (WaveJoint& j : fresh) j.delay = 0;
    wave->waveJointArray = fresh;
  }

  // After 10 s nearly every joint has finished and nothing changes any more: break it again.
  void RestartWhenFinished() {
    if (++steps % kStepsPerWave == 0) wave->waveJointArray = fresh;
  }
  static constexpr int kStepsPerWave = 500;
  int steps = 0;
};

void BM_WaveJointStep_Snapper(benchmark::State& state) {
  SnapperScene scene;
  for (auto _ : state) {
    scene.wave->MyFixedUpdate();
    scene.RestartWhenFinished();
  }
  state.counters["joints"] = static_cast<double>(scene.wave->waveJointArray.size());
}
BENCHMARK(BM_WaveJointStep_Snapper)->Unit(benchmark::kMicrosecond);

void BM_WaveFixedStep_Snapper(benchmark::State& state) {
  SnapperScene scene;
  const std::vector<WaveMove*>& segments = scene.wave->waveMoveList;
  PhysicsWorld::Current()->AfterFixedStep(kFixedStep);  // the first build of every tree
  auto rebuilds = [&] {
    int n = 0;
    for (WaveMove* m : segments) n += m->gameObject()->GetComponent<MeshCollider>()->rebuildCount();
    return n;
  };
  const int rebuildsBefore = rebuilds();
  int bakesBefore = 0;
  for (WaveMove* m : segments) bakesBefore += m->BakeCount();
  for (auto _ : state) {
    scene.wave->MyFixedUpdate();
    for (WaveMove* m : segments) m->MyFixedUpdate();
    // The collision meshes take their new bakes (the refit) in the physics step that follows.
    PhysicsWorld::Current()->AfterFixedStep(kFixedStep);
    scene.RestartWhenFinished();
  }
  int bakes = -bakesBefore;
  for (WaveMove* m : segments) bakes += m->BakeCount();
  state.counters["segments"] = static_cast<double>(segments.size());
  state.counters["rebuilds"] = rebuilds() - rebuildsBefore;  // 0: bakes only refit
  state.counters["bakesPerStep"] =
      benchmark::Counter(static_cast<double>(bakes) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WaveFixedStep_Snapper)->Unit(benchmark::kMicrosecond);

// Only the steps on which the joints work (every second one): their weights reach the segments,
// so this is where the bakes and refits fall. The idle step between them runs untimed.
void BM_WaveWorkingStep_Snapper(benchmark::State& state) {
  SnapperScene scene;
  const std::vector<WaveMove*>& segments = scene.wave->waveMoveList;
  auto step = [&] {
    scene.wave->MyFixedUpdate();
    for (WaveMove* m : segments) m->MyFixedUpdate();
    PhysicsWorld::Current()->AfterFixedStep(kFixedStep);
    scene.RestartWhenFinished();
  };
  // Line up so that the next step works (the joints work when their counter is even).
  if (scene.wave->counter % 2 != 0) step();
  for (auto _ : state) {
    step();
    state.PauseTiming();
    step();  // idle
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WaveWorkingStep_Snapper)->Unit(benchmark::kMicrosecond);

// The same step as the engine runs it: a whole frame of the scene with one fixed step.
void BM_WaveFrame_Snapper(benchmark::State& state) {
  SnapperScene scene;
  for (auto _ : state) {
    scene.engine.RunFrame();
    scene.RestartWhenFinished();
  }
}
BENCHMARK(BM_WaveFrame_Snapper)->Unit(benchmark::kMicrosecond);

// Reference: the refit of one segment's collision mesh, alternating two baked shapes of the same
// topology so every step has new vertices to fit, in a physics world of that collider alone. A
// tree is refitted only when something may use it, so a ray down through the segment follows
// each step (the surfer's rays do the same in a ride).
void BM_MeshColliderRefit_SnapperSegment(benchmark::State& state) {
  Engine engine;
  Log::SetEchoToStderr(false);
  const WaveSegmentParams params = PresetFor("snapper", 0);
  GameObject* obj = GameObject::Create("segment");
  auto* skin = obj->AddComponent<SkinnedMeshRenderer>();
  skin->SetSharedMesh(BuildWaveSegmentMesh(params));
  auto* collider = obj->AddComponent<MeshCollider>();
  MeshPtr shapes[2] = {std::make_shared<Mesh>(), std::make_shared<Mesh>()};
  skin->BakeMesh(*shapes[0]);
  skin->SetBlendShapeWeight(0, 60);
  skin->SetBlendShapeWeight(1, 60);
  skin->BakeMesh(*shapes[1]);
  collider->SetMesh(shapes[0]);
  PhysicsWorld::Current()->AfterFixedStep(kFixedStep);  // the first build of the tree
  int n = 0;
  int hits = 0;
  for (auto _ : state) {
    collider->SetMesh(shapes[++n & 1]);
    PhysicsWorld::Current()->AfterFixedStep(kFixedStep);
    RaycastHit hit;
    hits += Physics::Raycast(Vec3(2.5f, 20, 0), Vec3(0, -1, 0), 40, &hit) ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["triangles"] = static_cast<double>(shapes[0]->TriangleCount());
  state.counters["rebuilds"] = collider->rebuildCount();  // 1: every later step only refits
}
BENCHMARK(BM_MeshColliderRefit_SnapperSegment)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelpa

BENCHMARK_MAIN();
