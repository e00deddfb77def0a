// A whole ride scene (Snapper Rocks, Ocean1) against its references:
//  - one fixed step mid-ride: the wave's joints, the segments with the bake of the collision mesh
//    near the surfer and its refit, the surfer with its ray casts, the input, the HUD and managers;
//    against the same number of bare ray casts (5 a riding step, counted with a breakpoint on
//    Physics::Raycast over 150 riding steps of a bot ride) on the same collision mesh;
//  - the reload of the ride scene for the next wave (the old scene goes, the new one is built and
//    started), as a heat does after every ride.
// The surfer is ridden by a small driver of its own (strokes, then a trim along the face); when a
// ride ends the scene is loaded again and ridden back to the middle of a ride, untimed.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "content/game_content.h"
#include "content/game_scenes.h"
#include "frame/global.h"
#include "frame/my_behaviour.h"
#include "input/input_manager.h"
#include "input/input_recorder.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/render/visibility.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/ui_button.h"
#include "surfer/player_physic.h"

namespace kelpa {
namespace {

// Read and made once per program, as the game does once per run.
const std::shared_ptr<GameContent>& GameContentOnce() {
  static const std::shared_ptr<GameContent> content = std::make_shared<GameContent>();
  return content;
}

constexpr const char* kScene = "Ocean1";
constexpr int kOneFixedStepPerFrame = 50;
constexpr int kRaysPerRidingStep = 5;
constexpr int kMidRideSteps = 150;  // 3 s after the take-off: on the face, down the line

class RideScene {
 public:
  RideScene() {
    Log::SetEchoToStderr(false);
    std::string error;
    if (!RegisterGameScenes(GameContentOnce(), &error)) Log::Error(error);
    DataFolder::Set(std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                    "/kelpa_ride_bench");
    Screen::SetSize(1280, 720);
    engine.AddSystem(&visibility);
    Random::Seed(1);
  }
  ~RideScene() {
    engine.DestroyAll();
    engine.RemoveSystem(&visibility);
  }

  // A fresh wave: the scene loaded (and started) with no ride yet.
  void Reload() {
    Global::ResetForTests();
    Global::GameMode = Global::GAMEMODE_FREE;
    InputManager::ResetForTests();
    InputRecorder::ResetForTests();
    MyBehaviour::SetPause(false);
    engine.LoadScene(kScene);
    engine.RunFrame();
    Time::SetTargetFrameRate(kOneFixedStepPerFrame);
    pp = GameObject::Find("Player")->GetComponent<PlayerPhysic>();
    a = Button("BtnA");
    with = Button(pp->waveDirectionLeft ? "BtnLeft" : "BtnRight");
    riding = 0;
  }

  // Reloads and rides until the surfer has been up for kMidRideSteps.
  void ToMidRide() {
    for (int attempt = 0; attempt < 5; ++attempt) {
      Reload();
      for (int i = 0; i < 20 * kOneFixedStepPerFrame && !Over() && riding < kMidRideSteps; ++i) Step();
      if (!Over() && riding >= kMidRideSteps) return;
    }
    Log::Error("ride_bench: no take-off in five waves");
  }

  // One frame with one fixed step, the driver's fingers first.
  void Step() {
    Drive();
    engine.RunFrame();
    if (pp->surferState != PlayerPhysic::STATE_PADDLE) ++riding;
  }
  bool Over() const { return pp->pullout || pp->wipeout; }

  Engine engine;
  VisibilitySystem visibility;
  PlayerPhysic* pp = nullptr;
  int riding = 0;

 private:
  UIButton* Button(const char* name) {
    GameObject* obj = GameObject::Find(name);
    return obj ? obj->GetComponent<UIButton>() : nullptr;
  }

  void Drive() {
    if (!a || !with) return;
    const float tilt = math::Angle(pp->BoardUp(), Vec3(0, 1, 0));
    if (pp->surferState == PlayerPhysic::STATE_PADDLE) {
      if (a->IsPressed()) {
        a->Release();
        a->Click();
      } else if (pp->paddleSpeed + 0.17f < pp->takeOffSpeed - 0.02f || tilt > 28) {
        a->Press();
      }
      return;
    }
    if (a->IsPressed()) a->Release();
    // Along the face, a little down from the wave's direction, the direction held inside (0, 1).
    float heading = pp->Heading();
    if (pp->waveDirectionLeft) heading = 360 - heading;
    heading = std::fmod(heading + 360.0f, 360.0f);
    const float h = std::fabs(InputManager::DirH());
    const bool down = heading < 60 || heading > 270 || (heading < 80 && h < 0.3f);
    if (down && !with->IsPressed()) with->Press();
    if (!down && with->IsPressed()) with->Release();
  }

  UIButton* a = nullptr;
  UIButton* with = nullptr;
};

void BM_RideStep_MidRide(benchmark::State& state) {
  RideScene scene;
  scene.ToMidRide();
  int reloads = 0;
  for (auto _ : state) {
    scene.Step();
    if (scene.Over()) {
      state.PauseTiming();
      scene.ToMidRide();
      ++reloads;
      state.ResumeTiming();
    }
  }
  state.counters["reloads"] = reloads;
}
BENCHMARK(BM_RideStep_MidRide)->Unit(benchmark::kMicrosecond);

// Reference: the riding step's ray casts alone, from where the surfer rides, on the same mesh.
void BM_RideStepRays_MidRide(benchmark::State& state) {
  RideScene scene;
  scene.ToMidRide();
  const PlayerPhysic& pp = *scene.pp;
  const float dt = Time::fixedDeltaTime();
  const Vec3 up = pp.BoardUp(), forward = pp.BoardForward();
  struct Ray {
    Vec3 origin, direction;
    float length;
  };
  const Ray rays[kRaysPerRidingStep] = {
      {pp.surferPos, pp.waveVelocity, glm::length(pp.waveVelocity) * dt},  // the push
      {pp.surferPos + 0.1f * Vec3(0, 1, 0), pp.surferVel - Vec3(0, 0.2f, 0),
       glm::length(pp.surferVel)},                      // travel
      {pp.surferPos + pp.q * pp.frontLeftPos, -up, 3},  // alignment
      {pp.surferPos + pp.q * pp.frontRightPos, -up, 3},
      {pp.surferPos + 0.5f * forward, Vec3(0, 1, 0), 1},  // the tube roof
  };
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& r : rays) {
      RaycastHit hit;
      hits += Physics::Raycast(r.origin, r.direction, r.length, &hit) ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["rays"] = kRaysPerRidingStep;
}
BENCHMARK(BM_RideStepRays_MidRide)->Unit(benchmark::kMicrosecond);

// The next wave: the ride scene replaced by a fresh load of itself and started.
void BM_RideSceneReload(benchmark::State& state) {
  RideScene scene;
  scene.Reload();
  for (auto _ : state) {
    scene.engine.LoadScene(kScene);
    scene.engine.RunFrame();
  }
  state.counters["objects"] = static_cast<double>(scene.engine.Objects().size());
  // Mesh trees the last load built: the segment copies share the first one's.
  state.counters["trees"] = PhysicsWorld::Current() ? PhysicsWorld::Current()->treesBuilt() : 0;
}
BENCHMARK(BM_RideSceneReload)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelpa

BENCHMARK_MAIN();
