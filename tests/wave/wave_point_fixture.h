#pragma once
// A small ride scene in code for the wave point, the recipes and the segments: "Player" with a
// rider, "Main Camera" with a camera, the "wave" template (a strip 5 units wide with the 18 edge
// shapes, a collision mesh, a "wall" child and a spray child) and "flatface". The wave point is
// woken last, after its fields are set; its scene start runs without a fixed step.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/global.h"
#include "game_test_env.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/camera.h"
#include "platform/render/render_components.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "wave/wave_builder.h"
#include "wave/wave_move.h"

namespace kelpa::wave_test {

class Surfer : public ComponentT<Surfer>, public WaveRider {
 public:
  void AddWaveForce() override { ++pushes; }
  int pushes = 0;
};

class CamLink : public ComponentT<CamLink>, public WaveCameraLink {};

// A recipe given by the test; the builder's operations opened up for it.
class ProbeWave : public ComponentT<ProbeWave, WaveBuilder> {
 public:
  std::function<void(ProbeWave&)> recipe;
  void BuildWave() override {
    if (recipe) recipe(*this);
  }
  using WaveBuilder::JointAt;
  using WaveBuilder::JointCount;
  using WaveBuilder::SetNormalBreak;
  using WaveBuilder::SetPeakA;
  using WaveBuilder::SetPeakB;
  using WaveBuilder::StartJoint;
};

constexpr float kWidth = 5;
constexpr float kStep = 0.02f;

// Six vertices across X (-2.5, 0, 2.5) at two heights; sub-mesh 1 is one triangle so the segment
// has two material slots. Shape s lifts the -X column (even s) or the +X column (odd s) by
// 0.1 (s + 1), so every shape moves the baked mesh in its own way.
inline MeshPtr SegmentStrip() {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{-2.5f, 0, 0}, {0, 0, 0}, {2.5f, 0, 0}, {-2.5f, 2, -1}, {0, 2, -1}, {2.5f, 2, -1}};
  mesh->normals.assign(6, Vec3(0, 0, 1));
  mesh->uv.assign(6, Vec2(0, 0));
  mesh->subMeshes = {{0, 1, 3, 1, 4, 3, 1, 2, 4}, {2, 5, 4}};
  for (int s = 0; s < 18; ++s) {
    BlendShape shape;
    shape.name = "shape" + std::to_string(s);
    shape.deltaVertices.assign(6, Vec3(0));
    const float lift = 0.1f * static_cast<float>(s + 1);
    for (int v : s % 2 == 0 ? std::vector<int>{0, 3} : std::vector<int>{2, 5}) {
      shape.deltaVertices[static_cast<size_t>(v)] = Vec3(0, lift, 0);
    }
    mesh->blendShapes.push_back(shape);
  }
  return mesh;
}

struct SceneOptions {
  int spotNo = 0;
  int quantityLeft = 30;
  int quantityRight = 30;
  std::vector<float> waveSpeed = {60, 100, 90, 80, 70, 60, 60, 60, 60, 60};
  Vec3 playerPos{0, 0, 0};
  bool tMove = false;  // segments are WaveTMove
};

class WaveSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::GameMode = Global::GAMEMODE_FREE;
    env.UseDataFolder("kelpa_wave");
    Time::SetTargetFrameRate(50);  // one fixed step per frame
  }

  // Builds the scene (anything built before goes first), wakes the wave point and runs its
  // scene start (no fixed step yet).
  template <class W>
  W* Build(const SceneOptions& o, const std::function<void(W&)>& configure = {}) {
    engine.DestroyAll();
    GameObject* player = GameObject::Create("Player");
    player->transform.localPosition = o.playerPos;
    rider = player->AddComponent<Surfer>();
    rider->surferPos = o.playerPos;

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camera = camObj->AddComponent<Camera>();
    camLink = camObj->AddComponent<CamLink>();

    waveMaterial = std::make_shared<Material>();
    foamMaterial = std::make_shared<Material>();
    // Woken only once it is complete, as a scene builder's objects are.
    templateObj = GameObject::Create("wave");
    templateObj->SetActive(false);
    templateObj->tag = "wave";
    auto* skin = templateObj->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(SegmentStrip());
    skin->SetSharedMaterial(0, waveMaterial);
    skin->SetSharedMaterial(1, foamMaterial);
    templateObj->AddComponent<MeshCollider>();
    WaveMove* move = o.tMove ? templateObj->AddComponent<WaveTMove>() : templateObj->AddComponent<WaveMove>();
    GameObject* wall = GameObject::Create("wall", &templateObj->transform);
    wall->tag = "wall";
    wall->AddComponent<MeshCollider>();
    GameObject* spray = GameObject::Create("Spray", &templateObj->transform);
    spray->AddComponent<ParticleSystem>();
    move->bottomHitParticle = spray;

    GameObject* flat = GameObject::Create("flatface");
    flatRenderer = flat->AddComponent<MeshRenderer>();
    flatRenderer->SetSharedMaterial(0, std::make_shared<Material>());

    GameObject* host = GameObject::Create("WavePoint");
    host->SetActive(false);
    W* w = host->AddComponent<W>();
    w->spotNo = o.spotNo;
    w->quantityLeft = o.quantityLeft;
    w->quantityRight = o.quantityRight;
    w->waveSpeed = o.waveSpeed;
    if (configure) configure(*w);
    templateObj->SetActive(true);
    host->SetActive(true);
    wp = w;
    StartScene();
    return w;
  }

  // A probe wave whose recipe is given; the joints are the builder's to fill.
  ProbeWave* BuildProbe(const SceneOptions& o, std::function<void(ProbeWave&)> recipe) {
    return Build<ProbeWave>(o, [&](ProbeWave& w) { w.recipe = std::move(recipe); });
  }

  // Scene start without a fixed step: the clock stands still for one frame.
  void StartScene() {
    Time::SetTimeScale(0);
    engine.RunFrame();
    Time::SetTimeScale(1);
  }

  void Steps(int n) { engine.RunFrames(n); }

  WaveJoint& Joint(int k) { return wp->waveJointArray.at(static_cast<size_t>(k)); }
  WaveMove* Segment(int n) { return wp->waveMoveList.at(static_cast<size_t>(n)); }
  SkinnedMeshRenderer* Skin(int n) { return Segment(n)->gameObject()->GetComponent<SkinnedMeshRenderer>(); }
  void SetAllVisible(bool v) {
    for (WaveMove* m : wp->waveMoveList) m->gameObject()->GetComponent<SkinnedMeshRenderer>()->isVisible = v;
  }
  void PutSurferAt(float x) {
    rider->surferPos.x = x;
    rider->transform().localPosition.x = x;
  }

  kelpa::test::GameTestEnv env;
  Engine engine;
  WavePoint* wp = nullptr;
  Surfer* rider = nullptr;
  Camera* camera = nullptr;
  CamLink* camLink = nullptr;
  GameObject* templateObj = nullptr;
  MaterialPtr waveMaterial, foamMaterial;
  MeshRenderer* flatRenderer = nullptr;
};

}  // namespace kelpa::wave_test
