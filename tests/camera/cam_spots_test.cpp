// The spot cameras: Peniche's variant marker, lingering tube view, spit and end of the wave;
// Teahupoo's adaptive tube smoothing and its depth rules; the side camera.

#include <gtest/gtest.h>

#include <algorithm>

#include "camera/cam_peniche.h"
#include "camera/cam_teahupoo.h"
#include "camera/side_cam_controller.h"
#include "camera_fixture.h"
#include "platform/audio/null_audio.h"
#include "sound/sound_fixture.h"
#include "sound/sound_manager.h"
#include "wave/surroundings/tube_spit.h"

namespace kelpa::camera_test {
namespace {

class CamPenicheTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    engine.AddSystem(&audio);
    SoundManager::SetBackend(&audio);
  }
  void TearDown() override {
    engine.DestroyAll();  // the sound manager goes while it still has the backend
    SoundManager::SetBackend(nullptr);
    engine.RemoveSystem(&audio);
  }

  // Peniche's scene: variant `variant`, a wave 300 long, "Blow" with its spray, the sound manager.
  CamPeniche* BuildPeniche(Vec3 surfer, int variant = 2) {
    GameObject* soundObj = GameObject::Create("SoundManager");
    soundObj->tag = SoundManager::kClassName;
    sound = soundObj->AddComponent<SoundManager>();
    sound->SetClips(test::SilentClips("bgm", 11, 2), test::SilentClips("se", 10, 1));

    auto* cam = Build<CamPeniche, HeldPeniche>(surfer.x < 0);
    penicheWave = static_cast<WavePeniche*>(wp);
    penicheWave->waveObjectNo = variant;
    penicheWave->waveLength = 300;
    cam->tubeCamPosition = {{0, 1, 4}, {0, 1.2f, 5}, {0, 1.6f, 6}, {0, 1.8f, 7}};
    pp->surferPos = surfer;
    pp->gameObject()->transform.localPosition = surfer;

    GameObject* blow = GameObject::Create("Blow");
    blow->transform.localPosition = Vec3(0, 0.5f, 1.5f);
    spray = blow->AddComponent<ParticleSystem>();
    spit = blow->AddComponent<TubeSpit>();
    return cam;
  }

  // Inside the tube (state 300) for `frames`, with the tube time and sideways speed given.
  void RideTube(int frames, float tubeTime, float vx) {
    pp->tube = 1;
    pp->waveState = 300;
    pp->tubeTime = tubeTime;
    pp->surferVel.x = vx;
    Frames(frames);
  }
  void LeaveTube(int waveState) {
    pp->tube = 0;
    pp->waveState = waveState;
  }
  // The tube view's target depth is a unit in front of the surfer; the normal one is at limZ.
  bool TubeView() const { return camera->targetPos.z == pp->surferPos.z + 1; }
  bool SpitPlaying() const { return audio.Channel(sound->SEsources[SoundManager::SE_SPIT].source).playing; }

  NullAudioBackend audio;
  SoundManager* sound = nullptr;
  WavePeniche* penicheWave = nullptr;
  ParticleSystem* spray = nullptr;
  TubeSpit* spit = nullptr;
};

TEST_F(CamPenicheTest, SideMarkerTakesTheVariantsPlaceAndFramesThePaddling) {
  CamPeniche* cam = BuildPeniche({22, 0.1f, 5}, 2);
  pp->surferState = PlayerPhysic::STATE_PADDLE;
  Frames(1);
  EXPECT_EQ(side->transform.Position(), Vec3(0, 1.6f, 7));
  EXPECT_EQ(cam->waveSize, 2);
  // Beside the surfer on the marker's side, at its height, five units further out.
  EXPECT_EQ(cam->targetPos, Vec3(19, 1.6f, 12));
}

struct SpitCase {
  const char* name;
  float surferX;
  float vx;
  float pushedVx;
  float blowX;
  bool turned;
};

TEST_F(CamPenicheTest, LongFastTubeRideBlowsTheSpitOnceOnTheFirstNormalFrame) {
  const SpitCase cases[] = {
      {"wave running +X", 60, 0.2f, 0.3f, 54, true},
      {"wave running -X", -60, -0.2f, -0.3f, -54, false},
  };
  for (const SpitCase& c : cases) {
    SCOPED_TRACE(c.name);
    CamPeniche* cam = BuildPeniche({c.surferX, 1, 0.5f});
    RideTube(30, 4.5f, c.vx);  // not long enough yet
    EXPECT_EQ(cam->spitout, CamPeniche::SPIT_NONE);
    RideTube(1, 5.5f, c.vx);  // armed on the last frame in the tube
    EXPECT_EQ(cam->spitout, CamPeniche::SPIT_DUE);
    EXPECT_FALSE(spray->isPlaying());

    LeaveTube(350);
    Frames(1);
    // No lingering tube view: the spit blows at once, pushing the surfer on along the wave.
    EXPECT_FALSE(TubeView());
    EXPECT_EQ(cam->spitout, CamPeniche::SPIT_BLOWN);
    EXPECT_FLOAT_EQ(pp->surferVel.x, c.pushedVx);
    EXPECT_FLOAT_EQ(spit->transform().Position().x, c.blowX);
    EXPECT_FLOAT_EQ(spit->transform().Position().y, 0.5f);
    EXPECT_TRUE(spray->isPlaying());
    EXPECT_TRUE(SpitPlaying());
    EXPECT_NEAR(math::EulerAngles(spit->transform().Rotation()).z, c.turned ? 180 : 0, 1e-3f);

    // Another long tube ride does not blow again.
    RideTube(30, 8, c.vx);
    LeaveTube(350);
    Frames(40);
    EXPECT_FLOAT_EQ(pp->surferVel.x, c.vx);
    EXPECT_EQ(cam->spitout, CamPeniche::SPIT_BLOWN);
    engine.DestroyAll();
  }
}

TEST_F(CamPenicheTest, SpitIsDisarmedInAStateOf400AndArmsAgainLater) {
  CamPeniche* cam = BuildPeniche({60, 1, 0.5f});
  RideTube(1, 6, 0.2f);
  ASSERT_EQ(cam->spitout, CamPeniche::SPIT_DUE);
  LeaveTube(400);
  Frames(1);
  EXPECT_EQ(cam->spitout, CamPeniche::SPIT_NONE);
  EXPECT_FALSE(spray->isPlaying());
  EXPECT_FLOAT_EQ(pp->surferVel.x, 0.2f);

  RideTube(1, 6, 0.2f);
  EXPECT_EQ(cam->spitout, CamPeniche::SPIT_DUE);
  LeaveTube(399);
  Frames(1);
  EXPECT_EQ(cam->spitout, CamPeniche::SPIT_BLOWN);
  EXPECT_FLOAT_EQ(pp->surferVel.x, 0.3f);
}

TEST_F(CamPenicheTest, TubeViewLingersForWaitTubeUnlessInWhiteWater) {
  for (const bool whiteWater : {false, true}) {
    SCOPED_TRACE(whiteWater ? "into the white water" : "onto the face");
    CamPeniche* cam = BuildPeniche({60, 1, 0.5f});
    RideTube(30, 2, 0.1f);
    EXPECT_TRUE(TubeView());
    LeaveTube(100);
    pp->isWhiteWater = whiteWater;
    Frames(25);
    EXPECT_EQ(TubeView(), !whiteWater);
    Frames(6);  // WaitTube (1 s) is over
    EXPECT_FALSE(TubeView());
    EXPECT_EQ(cam->spitout, CamPeniche::SPIT_NONE);
    engine.DestroyAll();
  }
}

TEST_F(CamPenicheTest, NearTheEndOfTheWaveTheTargetIsNoLongerRenewed) {
  CamPeniche* cam = BuildPeniche({250, 1, 0.5f});
  Frames(60);
  const Vec3 last = cam->targetPos;
  pp->surferPos.x = 289;  // 289 - camOfsX is within 12 of the wave's 300
  Frames(30);
  EXPECT_EQ(cam->targetPos, last);
  EXPECT_NEAR(CamPos().x, last.x, 0.5f);  // settled on the last target
  pp->wipeout = true;
  Frames(30);
  EXPECT_EQ(cam->targetPos, last);
}

class CamTeahupooTest : public CameraTest {};

TEST_F(CamTeahupooTest, TubeSmoothingSpeedsUpWhileLaggingAndStaysBetween2And5) {
  CamTeahupoo* cam = Build<CamTeahupoo>();
  const GameObject* marker = TubeMarker({150, 4, 1});
  pp->tube = 1;
  pp->tubeLimitMax = 1.2f;
  pp->surferPos = Vec3(200, 1, 0.5f);
  float lowest = cam->tubeCamMoveTime, highest = lowest;
  auto frame = [&] {
    Frames(1);
    lowest = std::min(lowest, cam->tubeCamMoveTime);
    highest = std::max(highest, cam->tubeCamMoveTime);
  };
  // Lagging 10 behind: one unit of smoothing time less per second.
  for (int i = 0; i < 30; ++i) {
    camera->transform().SetPosition(Vec3(190, 3, 1));
    frame();
  }
  EXPECT_NEAR(cam->tubeCamMoveTime, 2.5f, 1e-3f);
  EXPECT_FLOAT_EQ(cam->targetPos.y, 0.8f * marker->transform.Position().y);
  for (int i = 0; i < 60; ++i) {
    camera->transform().SetPosition(Vec3(190, 3, 1));
    frame();
  }
  EXPECT_EQ(cam->tubeCamMoveTime, CamTeahupoo::kTubeMoveTimeMin);
  // Close again: one unit more per second, up to 5.
  camera->transform().SetPosition(Vec3(198, 3, 1));
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_NEAR(cam->tubeCamMoveTime, 3, 1e-3f);
  for (int i = 0; i < 90; ++i) frame();
  EXPECT_EQ(cam->tubeCamMoveTime, CamTeahupoo::kTubeMoveTimeMax);
  EXPECT_EQ(lowest, CamTeahupoo::kTubeMoveTimeMin);
  EXPECT_EQ(highest, CamTeahupoo::kTubeMoveTimeMax);
  // A normal frame resets it.
  pp->tube = 0;
  frame();
  EXPECT_EQ(cam->tubeCamMoveTime, 2.5f);
}

TEST_F(CamTeahupooTest, FollowedDepthNeverInsideTheTubeLineAndAfterRideDeeper) {
  CamTeahupoo* cam = Build<CamTeahupoo>();
  cam->limZ = 0;
  pp->tubeLimitMax = 2.88f;
  pp->surferPos = Vec3(200, 1, -6);  // surfer Z + 7 = 1 lies inside the tube line
  Frames(1);
  EXPECT_FLOAT_EQ(cam->targetPos.z, 2.88f);
  pp->pullout = true;
  Frames(1);
  EXPECT_FLOAT_EQ(cam->targetPos.z, 2.88f + 7);
}

TEST_F(CameraTest, SideCameraStaysLevelWithItsTargetAlongX) {
  GameObject* target = GameObject::Create("Target");
  target->transform.localPosition = Vec3(10, 5, 5);
  GameObject* obj = GameObject::Create("SideCam");
  obj->transform.localPosition = Vec3(0, 2, 9);
  obj->AddComponent<SideCamController>()->target = target;
  Frames(1);
  EXPECT_EQ(obj->transform.Position(), Vec3(6.2f, 2, 9));
  target->transform.localPosition = Vec3(-20, 7, -3);
  Frames(1);
  EXPECT_EQ(obj->transform.Position(), Vec3(-23.8f, 2, 9));
}

}  // namespace
}  // namespace kelpa::camera_test
