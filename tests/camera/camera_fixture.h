#pragma once
// A ride in code for the riding cameras: a surfer whose fields the test sets (it simulates
// nothing), a wave point that only answers its direction and segment count, a 5-unit segment
// tagged "wave", the side marker and "Main Camera" with the camera under test. 30 frames a second
// on the virtual clock, as the game asks for.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "camera/cam_controller.h"
#include "frame/global.h"
#include "game_test_env.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/render_components.h"
#include "surfer/player_physic.h"
#include "wave/wave_point.h"
#include "wave/wave_sets.h"

namespace kelpa::camera_test {

// The surfer's fields without its simulation.
class HeldSurfer : public ComponentT<HeldSurfer, PlayerPhysic> {
 public:
  void Awake() override {}
  void Start() override {}
  void MyFixedUpdate() override {}
};

class HeldWave : public ComponentT<HeldWave, WavePoint> {
 public:
  void Awake() override {}
  void Start() override {}
};

class HeldPeniche : public ComponentT<HeldPeniche, WavePeniche> {
 public:
  void Awake() override {}
  void Start() override {}
};

// A flat strip 5 wide along X.
inline MeshPtr Strip() {
  auto m = std::make_shared<Mesh>();
  m->vertices = {{-2.5f, 0, 0}, {2.5f, 0, 0}, {2.5f, 0, -2}, {-2.5f, 0, -2}};
  m->normals.assign(4, Vec3(0, 1, 0));
  m->subMeshes = {{0, 2, 1, 0, 3, 2}};
  return m;
}

inline constexpr Vec3 kSideMarker{16, 2.6f, 15};
inline constexpr float kDt = 1.0f / 30;

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::SetTargetFrameRate(30); }

  // The scene with camera class Cam; the wave point (class W) runs left when directionLeft.
  template <class Cam = CamController, class W = HeldWave>
  Cam* Build(bool directionLeft = false, int quantity = 100) {
    GameObject* wave = GameObject::Create("wave");
    wave->tag = "wave";
    wave->AddComponent<MeshFilter>()->mesh = Strip();
    wave->AddComponent<MeshRenderer>();

    GameObject* wpObj = GameObject::Create("WavePoint");
    wp = wpObj->AddComponent<W>();
    wp->directionLeft = directionLeft;
    wp->quantity = quantity;

    GameObject* player = GameObject::Create("Player");
    pp = player->AddComponent<HeldSurfer>();
    pp->surferState = PlayerPhysic::STATE_RIDE_GRIP;
    pp->waveHeightMin = 1.8f;
    pp->surferPos = Vec3(40, 1, 2);
    player->transform.localPosition = pp->surferPos;

    side = GameObject::Create("SideCamPos");
    side->transform.localPosition = kSideMarker;

    GameObject* camObj = GameObject::Create("Main Camera");
    Cam* cam = camObj->AddComponent<Cam>();
    cam->surfer = player;
    cam->sideCamPos = side;
    cam->limX = 2;
    cam->limZ = 8;
    camera = cam;
    return cam;
  }

  // A marker object far along the wave for the tube view.
  GameObject* TubeMarker(Vec3 at) {
    GameObject* m = GameObject::Create("TubeCamPos");
    m->transform.localPosition = at;
    camera->tubeCamPos = m;
    return m;
  }

  void Frames(int n) { engine.RunFrames(n); }
  Vec3 CamPos() const { return camera->transform().Position(); }
  // Where the camera looks, as a unit vector.
  Vec3 Looking() const { return camera->transform().Forward(); }
  static Vec3 Towards(Vec3 from, Vec3 to) { return glm::normalize(to - from); }

  test::GameTestEnv env;
  Engine engine;
  WavePoint* wp = nullptr;
  HeldSurfer* pp = nullptr;
  GameObject* side = nullptr;
  CamController* camera = nullptr;
};

}  // namespace kelpa::camera_test
