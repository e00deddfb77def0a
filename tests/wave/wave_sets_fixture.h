#pragma once
// A ride scene in code for the spot wave sets: "Player" and "Main Camera" stand-ins, the scene's
// wave tagged "wave", the variants as inactive templates, and the wave point woken last.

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
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/render_components.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "wave/wave_move.h"
#include "wave/wave_sets.h"

namespace kelpa::test {

class TestRider : public ComponentT<TestRider>, public WaveRider {
 public:
  void AddWaveForce() override { ++pushes; }
  int pushes = 0;
};

class TestCamera : public ComponentT<TestCamera>, public WaveCameraLink {};

// A flat strip 5 units wide along X with the 18 edge shapes (two per shape kind) a segment has.
inline MeshPtr TinySegmentMesh() {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{-2.5f, 0, 0}, {2.5f, 0, 0}, {-2.5f, 2, -1}, {2.5f, 2, -1}};
  mesh->normals.assign(4, Vec3(0, 0, 1));
  mesh->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  mesh->subMeshes = {{0, 1, 2, 2, 1, 3}};
  for (int s = 0; s < 18; ++s) {
    BlendShape shape;
    shape.name = "shape" + std::to_string(s);
    // Each edge shape lifts only its own edge.
    const bool minusX = s % 2 == 0;
    shape.deltaVertices = {{0, 0, 0}, {0, 0, 0}, {0, minusX ? 0.5f : 0, 0}, {0, minusX ? 0 : 0.5f, 0}};
    mesh->blendShapes.push_back(shape);
  }
  return mesh;
}

struct SceneOptions {
  int spotNo = 0;
  int quantityLeft = 0;
  int quantityRight = 0;
  int variants = 0;     // inactive templates in `waves`
  bool tMove = false;   // segments are WaveTMove
  float templateZ = 0;  // depth of the wave and its variants
  bool spray = false;   // Peniche's spray template
};

class WaveSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::GameMode = Global::GAMEMODE_FREE;
    env.UseDataFolder("kelpa_wave_sets");
  }

  GameObject* MakeSegment(const std::string& name, bool tMove, bool active, float z) {
    GameObject* obj = GameObject::Create(name);
    obj->transform.localPosition = Vec3(0, 0, z);
    if (!active) obj->SetActive(false);
    obj->AddComponent<SkinnedMeshRenderer>()->SetSharedMesh(mesh_);
    if (tMove) {
      obj->AddComponent<WaveTMove>();
    } else {
      obj->AddComponent<WaveMove>();
    }
    return obj;
  }

  // Builds the scene, wakes the wave point (creation set-up) and runs one frame (scene start:
  // layout and recipe). With the step accumulator emptied a frame of 1/60 s runs no fixed step,
  // so the joints are as built.
  template <class W>
  W* Build(const SceneOptions& o, const std::function<void(W&)>& configure = {}) {
    rider = GameObject::Create("Player")->AddComponent<TestRider>();
    camera = GameObject::Create("Main Camera")->AddComponent<TestCamera>();
    MakeSegment("wave", o.tMove, true, o.templateZ)->tag = "wave";
    variantTemplates.clear();
    for (int v = 0; v < o.variants; ++v) {
      variantTemplates.push_back(
          MakeSegment("wave variant " + std::to_string(v), o.tMove, false, o.templateZ));
    }

    GameObject* host = GameObject::Create("WavePoint");
    host->SetActive(false);
    W* w = host->AddComponent<W>();
    w->spotNo = o.spotNo;
    w->quantityLeft = o.quantityLeft;
    w->quantityRight = o.quantityRight;
    w->waveSpeed = {60, 100, 90, 80, 70, 60, 60, 60, 60, 60};
    w->waves = variantTemplates;
    if constexpr (requires { w->tubeCams; }) {
      tubeMarkers.clear();
      for (int v = 0; v < o.variants; ++v)
        tubeMarkers.push_back(GameObject::Create("TubeCam" + std::to_string(v)));
      w->tubeCams = tubeMarkers;
    }
    if constexpr (requires { w->bottomHitParticle; }) {
      if (o.spray) {
        sprayTemplate = GameObject::Create("Spray");
        sprayTemplate->SetActive(false);
        sprayTemplate->AddComponent<ParticleSystem>();
        w->bottomHitParticle = sprayTemplate;
      }
    }
    if (configure) configure(*w);
    host->SetActive(true);
    engine.clock().fixedAccumulator = 0;
    engine.RunFrame();
    return w;
  }

  // Every object goes, the log starts afresh: the next Build is a new ride scene.
  void Clear() {
    engine.DestroyAll();
    Log::ClearCaptured();
  }

  // The numbers of every captured line that starts with `label`.
  static std::vector<int> LoggedNumbers(const std::string& label) {
    std::vector<int> out;
    for (const Log::Entry& e : Log::Captured()) {
      if (e.text.rfind(label, 0) == 0) out.push_back(std::stoi(e.text.substr(label.size())));
    }
    return out;
  }

  GameTestEnv env;
  Engine engine;
  TestRider* rider = nullptr;
  TestCamera* camera = nullptr;
  std::vector<GameObject*> variantTemplates;
  std::vector<GameObject*> tubeMarkers;
  GameObject* sprayTemplate = nullptr;

 private:
  MeshPtr mesh_ = TinySegmentMesh();
};

}  // namespace kelpa::test
