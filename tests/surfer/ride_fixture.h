#pragma once
// A small ride scene in code for the surfer: a flat or tilted plane as the wave's collision mesh
// (one sub-mesh of it the white water, if asked), a stand-in wave point that answers a set wave
// state, "Player" with its kinematic body and the surfer, a figure template, and the named objects
// the surfer looks up. The managers (heat clock, score board, damage gauge) are present on request.
// The scene is loaded as a registered scene, so every object wakes after the whole scene exists;
// its start runs without a fixed step, then every frame is exactly one fixed step.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "competition/board_damage.h"
#include "competition/score_manager.h"
#include "competition/timer.h"
#include "content/figure/surfer_figure.h"
#include "frame/global.h"
#include "frame/level_load_fade.h"
#include "frame/my_behaviour.h"
#include "game_test_env.h"
#include "input/input_manager.h"
#include "platform/core/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/render_components.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "platform/ui/ui_label.h"
#include "sound/sound_manager.h"
#include "surfer/player_physic.h"
#include "wave/wave_point.h"

namespace kelpa::surfer_test {

// A wave point whose state code is whatever the test sets, everywhere along the wave; it pushes
// the surfer only when asked to.
class StandInWave : public ComponentT<StandInWave, WavePoint> {
 public:
  bool carries = false;
  int pushes = 0;
  void SpawnWave() override { waveJointArray.assign(6, WaveJoint{}); }
  int GetWaveNo(float /*x*/) override { return 0; }
  void AddWaveForce() override {
    ++pushes;
    if (carries) WavePoint::AddWaveForce();
  }
  // Every joint at this code; -1 (the end of the wave) by leaving too few joints to ride.
  void SetState(int code) {
    waveJointArray.assign(code < 0 ? 3 : 6, WaveJoint{});
    for (WaveJoint& j : waveJointArray) j.totalValue = static_cast<float>(code);
  }
};

// Keeps every message sent to its object.
class MessageLog : public ComponentT<MessageLog> {
 public:
  std::vector<std::pair<std::string, int>> received;
  bool OnMessage(std::string_view name, int value) override {
    received.emplace_back(std::string(name), value);
    return true;
  }
};

struct RideOptions {
  float tiltDeg = 0;        // the plane turned about +X: its normal leans toward +Z (a face)
  bool whiteWater = false;  // the plane is the mesh's second sub-mesh
  Vec3 start{20, 0.05f, 0};
  float pullOutZ = -100;
  float waveHeightMax = 2.5f;
  float waveHeightMin = 1.8f;
  bool timer = false;
  bool scoreManager = false;
  bool damageGauge = false;
  bool sound = false;
};

// Two sub-meshes: a 400 x 200 plane through the origin (tilted by tiltDeg) and one small triangle
// far away. The plane is sub-mesh 1, or sub-mesh 2 (white water) when whiteWater is set. Wound
// counter-clockwise seen from above, so rays from the air hit it.
inline MeshPtr WavePlane(float tiltDeg, bool whiteWater) {
  auto m = std::make_shared<Mesh>();
  const Quat tilt = math::AngleAxis(tiltDeg, Vec3(1, 0, 0));
  for (Vec3 v : {Vec3(-200, 0, -100), Vec3(200, 0, -100), Vec3(200, 0, 100), Vec3(-200, 0, 100)}) {
    m->vertices.push_back(tilt * v);
  }
  m->vertices.insert(m->vertices.end(), {Vec3(-500, -50, 500), Vec3(-499, -50, 501), Vec3(-499, -50, 500)});
  m->normals.assign(m->vertices.size(), tilt * Vec3(0, 1, 0));
  m->uv.assign(m->vertices.size(), Vec2(0));
  const std::vector<uint32_t> plane = {0, 2, 1, 0, 3, 2};
  const std::vector<uint32_t> speck = {4, 5, 6};
  m->subMeshes = whiteWater ? std::vector<std::vector<uint32_t>>{speck, plane}
                            : std::vector<std::vector<uint32_t>>{plane, speck};
  return m;
}

class RideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::GameMode = Global::GAMEMODE_FREE;
    Global::firstCall = false;
    env.UseDataFolder("kelpa_surfer");
    Engine::RegisterScene("SurferRide", [this] { BuildScene(); });
  }

  // Loads a fresh scene (the long-lived managers of an earlier one go too) and runs its start
  // without a fixed step.
  PlayerPhysic* Ride(const RideOptions& o) {
    options = o;
    engine.DestroyAll();
    engine.LoadSceneNow("SurferRide");
    timer = o.timer ? GameObject::FindObjectOfType<Timer>() : nullptr;
    score = o.scoreManager ? GameObject::FindObjectOfType<ScoreManager>() : nullptr;
    Time::SetTargetFrameRate(50);  // the surfer asks for 30; here one frame is one fixed step
    Time::SetTimeScale(0);
    engine.RunFrame();
    Time::SetTimeScale(1);
    return pp;
  }

  void Steps(int n) { engine.RunFrames(n); }
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 50 + 0.5f)); }

  // Riding already: on the face, the take-off's settling over.
  void StandUp(int state = PlayerPhysic::STATE_RIDE_GRIP) {
    pp->surferState = state;
    pp->takeOffWait = 0;
    pp->takeoff = true;
  }

  Animator* Anim() const { return pp->surferAnim; }

  void BuildScene() {
    const RideOptions& o = options;
    GameObject* waveObj = GameObject::Create("wave");
    waveObj->tag = "wave";
    MeshPtr mesh = WavePlane(o.tiltDeg, o.whiteWater);
    waveObj->AddComponent<SkinnedMeshRenderer>()->SetSharedMesh(mesh);
    waveObj->AddComponent<MeshCollider>()->SetMesh(mesh);

    wp = GameObject::Create("WavePoint")->AddComponent<StandInWave>();

    GameObject* player = GameObject::Create("Player");
    player->transform.localPosition = o.start;
    player->AddComponent<Rigidbody>()->isKinematic = true;
    player->AddComponent<BoxCollider>()->SetEnabled(false);
    pp = player->AddComponent<PlayerPhysic>();
    pp->pullOutZ = o.pullOutZ;
    pp->waveHeightMax = o.waveHeightMax;
    pp->waveHeightMin = o.waveHeightMin;

    GameObject* figure = BuildSurferFigure(0);
    figure->SetActive(false);
    pp->surfers = {figure};

    BuildBrokenBoard()->transform.localPosition = Vec3(0, -20, 0);
    GameObject::Create("Spray")->AddComponent<ParticleSystem>()->emission.rateOverTime = 50;
    GameObject::Create("Line")->AddComponent<LineRenderer>();
    GameObject* banner = GameObject::Create("WinLoseBG");
    winLabel = GameObject::Create("WIN", &banner->transform)->AddComponent<UILabel>();
    GameObject::Create("LOSE", &banner->transform)->AddComponent<UILabel>();
    GameObject::Create("flatface");
    GameObject::Create("SideCamPos")->transform.localPosition = Vec3(12, 3, 8);
    roundLabel = GameObject::Create("RoundName")->AddComponent<UILabel>();
    bigScore = GameObject::Create("BigScore")->AddComponent<MessageLog>();
    heatResult = GameObject::Create("HeatResult")->AddComponent<MessageLog>();
    boke = GameObject::Create("Boke")->AddComponent<MessageLog>();
    for (const char* name : {"InstLeft", "InstRight", "InstA", "InstB", "InstATurn", "InstPower"}) {
      GameObject::Create(name);
    }

    gauge = nullptr;
    if (o.timer) {
      GameObject* t = GameObject::Create("Timer");
      t->tag = "Timer";
      t->AddComponent<Timer>();
    }
    if (o.scoreManager) {
      GameObject* s = GameObject::Create("ScoreManager");
      s->tag = "ScoreManager";
      s->AddComponent<ScoreManager>();
    }
    if (o.sound) {
      GameObject* s = GameObject::Create("SoundManager");
      s->tag = "SoundManager";
      s->AddComponent<SoundManager>();
    }
    if (o.damageGauge) gauge = GameObject::Create("DamageGauge")->AddComponent<BoardDamage>();
  }

  test::GameTestEnv env;
  test::InputReset inputReset;
  Engine engine;
  RideOptions options;
  PlayerPhysic* pp = nullptr;
  StandInWave* wp = nullptr;
  Timer* timer = nullptr;
  ScoreManager* score = nullptr;
  BoardDamage* gauge = nullptr;
  UILabel* winLabel = nullptr;
  UILabel* roundLabel = nullptr;
  MessageLog* bigScore = nullptr;
  MessageLog* heatResult = nullptr;
  MessageLog* boke = nullptr;
};

}  // namespace kelpa::surfer_test
