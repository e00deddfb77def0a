// The riding cameras over the real ride scenes: a scripted surfer paddles, rides the face ahead of
// the break, rides the tube and pulls out. The camera keeps looking at it (or where it last rode),
// stays out of the water and off the surfer, never jumps, and on the face it films from in front with
// nothing of the wave in the way and the face ahead of the surfer in the picture. With a GLES context the
// views are drawn offscreen and written to $KELPA_RENDER_CHECK_DIR (or the test's temp folder) to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "camera/cam_controller.h"
#include "camera/cam_peniche.h"
#include "camera/cam_teahupoo.h"
#include "content/figure/surfer_figure.h"
#include "content/scenes/ride_scene.h"
#include "content/spot_config.h"
#include "frame/global.h"
#include "frame/my_behaviour.h"
#include "game_content_for_tests.h"
#include "game_test_env.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_components.h"
#include "platform/render/visibility.h"
#include "surfer/player_physic.h"
#include "wave/surroundings/tube_spit.h"
#include "wave/wave_point.h"
#include "wave/wave_sets.h"

namespace kelpa {
namespace {

namespace fs = std::filesystem;

constexpr int kPaddleSteps = 100;
constexpr int kRideSteps = 400;
constexpr int kTubeSteps = 150;
constexpr int kOutSteps = 50;
constexpr int kPullOutSteps = 150;
constexpr int kEndOfRide = kPaddleSteps + kRideSteps + kTubeSteps + kOutSteps;

// A surfer on a script: paddles where the scene put it, then rides the face a few units ahead of
// the breaking part weaving up and down it, rides inside the tube a while, comes out and pulls out
// over the back. It sits on the wave's collision surface.
class ScriptedSurfer : public ComponentT<ScriptedSurfer, PlayerPhysic> {
 public:
  int step = 0;
  bool runsLeft = false;

  void Awake() override {}
  void Start() override {
    wp = GameObject::FindObjectOfType<WavePoint>();
    runsLeft = wp->EffectiveDirectionLeft();
    if (runsLeft) {
      // The surfer's scene start mirrors its own start and the side marker.
      for (Transform* t : {&transform(), &GameObject::Find("SideCamPos")->transform}) {
        Vec3 p = t->Position();
        t->SetPosition(Vec3(-p.x, p.y, p.z));
      }
    }
    if (GameObject* broken = GameObject::Find("brokenboard")) broken->SetActive(false);
    surferPos = transform().Position();
    GameObject* figure = BuildSurferFigure(0, &transform());
    figure->transform.localRotation = math::AngleAxis(runsLeft ? -90.0f : 90.0f, Vec3(0, 1, 0));
  }
  void MyFixedUpdate() override {
    const float sign = runsLeft ? -1.0f : 1.0f;
    Vec3 p = surferPos;
    const float t = static_cast<float>(step) * 0.02f;
    if (step < kPaddleSteps) {
      surferState = STATE_PADDLE;
      tube = 3;
      surferVel = Vec3(0, 0, -0.01f);
    } else if (step < kEndOfRide) {
      surferState = STATE_RIDE_GRIP;
      const bool inTube = step >= kPaddleSteps + kRideSteps && step < kPaddleSteps + kRideSteps + kTubeSteps;
      tube = inTube ? 1.0f : 0.0f;
      tubeTime = inTube ? tubeTime + 0.02f : 0;
      // On the face a few units ahead of the pitching lip, or under it in the tube.
      const float goalX = BreakFront(inTube ? 250 : 120) + sign * (inTube ? -1.0f : 5.0f);
      // Always on along the wave, never back towards the break.
      p.x += sign * std::clamp((goalX - p.x) * sign * 0.05f, 0.12f, 0.45f);
      RaycastHit hit;
      if (inTube) {
        // On the water under the lip: the deepest place with a roof over it.
        for (float z = -4; z < 8; z += 0.25f) {
          const float from = waveHeightMax * 0.4f;
          RaycastHit roof;
          if (Physics::Raycast(Vec3(p.x, from, z), Vec3(0, -1, 0), from + 2, &hit) &&
              hit.point.y < waveHeightMax * 0.25f &&
              Physics::Raycast(Vec3(p.x, hit.point.y + 0.1f, z), Vec3(0, 1, 0), waveHeightMax * 2, &roof)) {
            p = Vec3(p.x, hit.point.y + 0.05f, z);
            break;
          }
        }
      } else {
        // Weaving up and down the face: a height, and where the face stands at it.
        const float y = waveHeightMax * (0.3f + 0.18f * std::sin(t * 1.3f));
        if (Physics::Raycast(Vec3(p.x, y, 60), Vec3(0, 0, -1), 120, &hit)) p = hit.point + 0.05f * hit.normal;
      }
      surferVel = p - surferPos;
    } else {
      pullout = true;
      tube = 0;
      surferVel = Vec3(sign * 0.1f, -0.02f, -0.08f);
      p += surferVel;
      p.y = std::max(p.y, 0.1f);
    }
    surferPos = p;
    waveState = wp->GetWaveState(p.x);
    transform().SetPosition(p);
    ++step;
  }

 private:
  // The furthest X along the wave whose state has reached `code`. Asking beyond the wave's dead
  // line would make its end break, so the search stops there.
  float BreakFront(int code) const {
    float front = 0;
    const float end = static_cast<float>(wp->deadLine) * wp->TemplateWidth();
    for (float d = 0; d < end; d += 1) {
      const float x = runsLeft ? -d : d;
      const int s = wp->GetWaveState(x);
      if (s < 0) break;
      if (s >= code) front = x;
    }
    return front;
  }
  WavePoint* wp = nullptr;
};

// The scene values proposed for "Main Camera" and its markers, per spot: the side marker as an
// offset from the surfer's start (in front of it, towards the origin), limX and limZ.
struct CameraValues {
  Vec3 sideFromStart;
  float limX;
  float limZ;
};

CameraValues ValuesFor(const SpotConfig& spot) {
  switch (spot.spotNo) {
    case Global::SPOT_TEAHUPOO:
      return {{-8, 3.5f, 8}, 6, 14};
    case Global::SPOT_PIPELINE:
      return {{-6, 2.8f, 6}, 3.5f, 9};
    case Global::SPOT_PORTUGAL:
      return {{-6, 2.5f, 6}, 3.5f, 9};
    case Global::SPOT_TRESTLES:
      return {{-6, 2.3f, 6}, 3, 7.5f};
    default:
      return {{-6, 2.5f, 6}, 3, 8};
  }
}

// Peniche's side marker per wave variant (the camera's tubeCamPosition): at the origin along X, so
// the views beside the surfer sit on the origin side whichever way the wave runs.
const std::vector<Vec3> kPenicheMarkers = {{0, 1.0f, 11}, {0, 1.2f, 11}, {0, 1.6f, 12}, {0, 1.9f, 12}};

// The ride scene of `spot` with the scripted surfer. A scene whose "Main Camera" carries a riding
// camera keeps it with its own values; otherwise the stand-in makes way for the spot's camera with
// the values above.
void BuildViewScene(const SpotConfig& spot) {
  BuildRideScene(spot, *test::SharedGameContent());
  GameObject* player = GameObject::Find("Player");
  for (const auto& c : player->Components()) {
    if (dynamic_cast<WaveRider*>(c.get())) GameObject::Destroy(c.get());
  }
  player->AddComponent<ScriptedSurfer>();

  GameObject* camObj = GameObject::Find("Main Camera");
  if (camObj->GetComponent<CamController>()) return;
  for (const auto& c : camObj->Components()) {
    if (dynamic_cast<WaveCameraLink*>(c.get())) GameObject::Destroy(c.get());
  }
  const CameraValues v = ValuesFor(spot);
  GameObject* side = GameObject::Find("SideCamPos");
  if (!side) side = GameObject::Create("SideCamPos");
  side->transform.localPosition = spot.surfer.start + v.sideFromStart;
  CamController* cam = nullptr;
  if (spot.waveClass == "WavePeniche") {
    auto* peniche = camObj->AddComponent<CamPeniche>();
    peniche->tubeCamPosition = kPenicheMarkers;
    if (!GameObject::Find("Blow")) {
      GameObject* blow = GameObject::Create("Blow");
      blow->AddComponent<ParticleSystem>();
      blow->AddComponent<TubeSpit>();
    }
    cam = peniche;
  } else if (spot.spotNo == Global::SPOT_TEAHUPOO) {
    cam = camObj->AddComponent<CamTeahupoo>();
    // The tube markers at the origin along X: the tube view then sits behind the surfer (inside the
    // barrel, looking out) whichever way the wave runs, and never has to pass the surfer to get there.
    if (auto* tea = GameObject::Find("WavePoint")->GetComponent<WaveTeahupooNew>()) {
      for (GameObject* marker : tea->tubeCams) marker->transform.localPosition.x = 0;
    }
  } else {
    cam = camObj->AddComponent<CamController>();
  }
  cam->surfer = player;
  cam->sideCamPos = side;
  cam->limX = v.limX;
  cam->limZ = v.limZ;
}

// Where a world point lands on the screen: (-1..1, -1..1) inside the view; z the depth ahead.
Vec3 Ndc(const Camera& cam, Vec3 world, float aspect) {
  const Transform& t = cam.transform();
  const Vec3 d = world - t.Position();
  const float z = glm::dot(d, t.Forward());
  const float tanV = std::tan(cam.fieldOfView * 0.5f * math::kDeg2Rad);
  return {glm::dot(d, t.Right()) / (z * tanV * aspect), glm::dot(d, t.Up()) / (z * tanV), z};
}

fs::path OutputDir() {
  const char* dir = std::getenv("KELPA_RENDER_CHECK_DIR");
  fs::path p = dir && *dir ? fs::path(dir) : fs::path(::testing::TempDir()) / "kelpa_camera";
  fs::create_directories(p);
  return p;
}

class CameraRideView : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    loaded_ = test::SharedGameContent()->Loaded() || test::SharedGameContent()->Load(&error);
    renderer_ = std::make_unique<GlRenderer>(true);
    RendererConfig config;
    config.width = 640;
    config.height = 360;
    Log::SetEchoToStderr(false);
    if (!renderer_->Init(config)) renderer_.reset();  // no GLES here: check the framing only
    Log::SetEchoToStderr(true);
  }
  static void TearDownTestSuite() { renderer_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(loaded_);
    env.UseDataFolder("kelpa_camera_view");  // the ride scene's wave reads the prefs
    Global::GameMode = Global::GAMEMODE_FREE;
    Screen::SetSize(640, 360);
    engine.AddSystem(&visibility);
  }
  void TearDown() override {
    engine.DestroyAll();
    engine.RemoveSystem(&visibility);
  }

  // Draws the next frame and writes it as NAME.png (with a renderer).
  void Shot(const std::string& name) {
    if (!renderer_) {
      engine.RunFrame();
      return;
    }
    engine.AddSystem(renderer_.get());
    engine.RunFrame();
    renderer_->Screenshot((OutputDir() / (name + ".png")).string());
    engine.RemoveSystem(renderer_.get());
  }

  test::GameTestEnv env{test::LogCapture::kQuiet};
  Engine engine;
  VisibilitySystem visibility;
  static std::unique_ptr<GlRenderer> renderer_;
  static bool loaded_;
};

std::unique_ptr<GlRenderer> CameraRideView::renderer_;
bool CameraRideView::loaded_ = false;

TEST_P(CameraRideView, SurferStaysInTheFrameWithTheWaveAhead) {
  const SpotConfig* spot = test::SharedGameContent()->spots().ForScene(GetParam());
  ASSERT_NE(spot, nullptr);
  const std::string scene = std::string("CameraView") + GetParam();
  Engine::RegisterScene(scene, [spot] { BuildViewScene(*spot); });
  Time::SetTargetFrameRate(30);
  ASSERT_TRUE(engine.LoadSceneNow(scene));
  const auto* surfer = GameObject::Find("Player")->GetComponent<ScriptedSurfer>();
  const Camera* cam = GameObject::Find("Main Camera")->GetComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  const float aspect = 640.0f / 360.0f;

  const float sign = surfer->runsLeft ? -1.0f : 1.0f;
  const int total = (kEndOfRide + kPullOutSteps) * 3 / 5;  // 30 frames a second
  int checked = 0;
  for (int frame = 0; frame < total; ++frame) {
    if (frame % 60 == 45) {
      Shot(std::string(GetParam()) + "_" + std::to_string(frame));
    } else {
      engine.RunFrame();
    }
    const Vec3 camPos = cam->transform().Position();
    const Vec3 at = surfer->surferPos;
    SCOPED_TRACE("frame " + std::to_string(frame) + ", step " + std::to_string(surfer->step));
    // Never in the water nor on top of the surfer.
    EXPECT_GT(camPos.y, 0.3f);
    EXPECT_GT(glm::length(at - camPos), 1.0f);
    // Looking at the surfer, riding and floating after his pull-out: from close by a little up
    // his body, so the look passes the upright from his feet up to kSightLookLift.
    const Vec3 subject = at;
    const Vec3 forward = cam->transform().Forward();
    float nearest = 1e9f;
    for (float up = 0; up <= CamController::kSightLookLift + 1e-3f; up += 0.05f) {
      const Vec3 p = subject + Vec3(0, up, 0) - camPos;
      nearest = std::min(nearest, glm::length(p - forward * glm::dot(p, forward)));
    }
    EXPECT_LT(nearest, 0.03f);

    const bool riding = surfer->surferState == PlayerPhysic::STATE_RIDE_GRIP && !surfer->pullout;
    // The face ride before the tube, once the camera has eased in from the paddling view.
    if (!riding || surfer->step < kPaddleSteps + 100 || surfer->step >= kPaddleSteps + kRideSteps) continue;
    ++checked;
    // Out in front of the face, and nothing of the wave between the camera and the surfer.
    EXPECT_GT(camPos.z, at.z + 4);
    RaycastHit hit;
    const Vec3 toSurfer = at - camPos;
    EXPECT_FALSE(Physics::Raycast(camPos, toSurfer, glm::length(toSurfer) - 0.5f, &hit))
        << "the wave at z " << hit.point.z;
    // The face 5 units ahead of the surfer, at its height, is in the picture.
    if (Physics::Raycast(Vec3(at.x + 5 * sign, at.y, 60), Vec3(0, 0, -1), 120, &hit)) {
      const Vec3 ahead = Ndc(*cam, hit.point, aspect);
      EXPECT_GT(ahead.z, 0);
      EXPECT_LT(std::fabs(ahead.x), 1);
      EXPECT_LT(std::fabs(ahead.y), 1);
    }
  }
  EXPECT_GT(checked, 150);  // some 6 s of riding
}

// From one frame to the next the camera's step changes gently through every change of view of the
// ride: paddling, the face, the tube and the pull-out. (A damped move that restarts from rest each
// frame changes its step by a share of every leap of its target: by 1.2 to 2.9 units here.)
TEST_P(CameraRideView, CameraNeverJumps) {
  const SpotConfig* spot = test::SharedGameContent()->spots().ForScene(GetParam());
  ASSERT_NE(spot, nullptr);
  const std::string scene = std::string("CameraJump") + GetParam();
  Engine::RegisterScene(scene, [spot] { BuildViewScene(*spot); });
  Time::SetTargetFrameRate(30);
  ASSERT_TRUE(engine.LoadSceneNow(scene));
  const auto* surfer = GameObject::Find("Player")->GetComponent<ScriptedSurfer>();
  const Transform& cam = GameObject::Find("Main Camera")->transform;

  const int total = (kEndOfRide + kPullOutSteps) * 3 / 5;  // 30 frames a second
  engine.RunFrame();
  Vec3 last = cam.Position();
  Vec3 lastStep(0);
  float largestChange = 0;
  int changeAt = 0;
  for (int frame = 1; frame < total; ++frame) {
    engine.RunFrame();
    const Vec3 step = cam.Position() - last;
    const float change = glm::length(step - lastStep);
    if (change > largestChange) {
      largestChange = change;
      changeAt = surfer->step;
    }
    last = cam.Position();
    lastStep = step;
  }
  EXPECT_LT(largestChange, 1.0f) << "at step " << changeAt;
}

INSTANTIATE_TEST_SUITE_P(Spots, CameraRideView,
                         ::testing::Values("Ocean1", "teahupoo", "Ocean4", "Ocean5", "Pipeline", "Ocean7",
                                           "BarraDaTijuca", "Peniche", "Ocean2"));

}  // namespace
}  // namespace kelpa
