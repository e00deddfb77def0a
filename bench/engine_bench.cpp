// The engine's per-frame cost against the bare work it has to do: a frame of 1,000 objects with
// two components each against a plain loop calling the same virtual hooks on the same 2,000
// components, and 1,000 routines waiting a frame each against a plain loop of 1,000 virtual calls.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace kelpa {
namespace {

constexpr int kObjects = 1000;
constexpr int kRoutines = 1000;
// 50 fps: every frame holds exactly one fixed step of 0.02 s.
constexpr int kOneFixedStepPerFrame = 50;

// Hooks with a little work each, so the calls cannot be dropped.
class Mover : public ComponentT<Mover> {
 public:
  void FixedUpdate() override { velocity += 0.001f; }
  void Update() override { position += velocity; }
  void LateUpdate() override { ++frames; }
  float position = 0, velocity = 0;
  int frames = 0;
};

class Spinner : public ComponentT<Spinner> {
 public:
  void FixedUpdate() override { angle += 1.0f; }
  void Update() override { angle *= 0.999f; }
  void LateUpdate() override { ++frames; }
  float angle = 0;
  int frames = 0;
};

void BuildScene() {
  for (int i = 0; i < kObjects; ++i) {
    GameObject* o = GameObject::Create("Object");
    o->AddComponent<Mover>();
    o->AddComponent<Spinner>();
  }
}

void BM_EngineFrame_1000Objects(benchmark::State& state) {
  Engine engine;
  Time::SetTargetFrameRate(kOneFixedStepPerFrame);
  BuildScene();
  engine.RunFrame();  // Start
  for (auto _ : state) engine.RunFrame();
  state.SetItemsProcessed(state.iterations() * kObjects * 2);
}
BENCHMARK(BM_EngineFrame_1000Objects);

// Reference: the same components, the same four hooks of a frame, called straight.
void BM_PlainLoop_2000Components(benchmark::State& state) {
  Engine engine;
  BuildScene();
  std::vector<Component*> all;
  for (GameObject* o : engine.Objects()) {
    for (const auto& c : o->Components()) all.push_back(c.get());
  }
  for (auto _ : state) {
    for (Component* c : all) c->FixedUpdate();
    for (Component* c : all) c->Update();
    for (Component* c : all) c->LateUpdate();
    for (Component* c : all) c->OnGUI();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all.size()));
}
BENCHMARK(BM_PlainLoop_2000Components);

// The fixed cost of a frame with nothing in it.
void BM_EngineFrame_Empty(benchmark::State& state) {
  Engine engine;
  Time::SetTargetFrameRate(kOneFixedStepPerFrame);
  for (auto _ : state) engine.RunFrame();
}
BENCHMARK(BM_EngineFrame_Empty);

class RoutineOwner : public ComponentT<RoutineOwner> {
 public:
  int ticks = 0;
};

Routine TickEveryFrame(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame();
  }
}

void BM_EngineFrame_1000Routines(benchmark::State& state) {
  Engine engine;
  Time::SetTargetFrameRate(kOneFixedStepPerFrame);
  RoutineOwner* owner = GameObject::Create("Owner")->AddComponent<RoutineOwner>();
  for (int i = 0; i < kRoutines; ++i) owner->StartCoroutine(TickEveryFrame(&owner->ticks));
  engine.RunFrame();
  for (auto _ : state) engine.RunFrame();
  state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_EngineFrame_1000Routines);

class Ticker : public ComponentT<Ticker> {
 public:
  void Update() override { ++ticks; }
  int ticks = 0;
};

// Reference: one virtual call for each routine resumed.
void BM_PlainLoop_1000Calls(benchmark::State& state) {
  Engine engine;
  std::vector<Component*> all;
  for (int i = 0; i < kRoutines; ++i) all.push_back(GameObject::Create("T")->AddComponent<Ticker>());
  for (auto _ : state) {
    for (Component* c : all) c->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_PlainLoop_1000Calls);

}  // namespace
}  // namespace kelpa

BENCHMARK_MAIN();
