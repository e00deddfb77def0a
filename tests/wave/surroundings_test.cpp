// The small components around the wave: the splash timer, the drifting lip spray, the shrinking
// wipe-out sphere, the collider that follows a skinned mesh, Teahupoo's background and the demo
// scroller. 30 frames a second (50 for the fixed-step sphere) on the virtual clock.

#include <gtest/gtest.h>

#include <memory>

#include "frame/global.h"
#include "game_test_env.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/render_components.h"
#include "wave/surroundings/demo_scroller.h"
#include "wave/surroundings/lip_bottom_particle.h"
#include "wave/surroundings/splash_timer.h"
#include "wave/surroundings/teahupoo_bg_controller.h"
#include "wave/surroundings/wavecollider.h"
#include "wave/surroundings/wipe_out.h"
#include "wave/wave_rider.h"

namespace kelpa {
namespace {

// A rider with no behaviour of its own, whose position the test sets by hand.
class Rider : public ComponentT<Rider>, public WaveRider {};

class SurroundingsTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::SetTargetFrameRate(30); }
  // Runs whole frames at the rate set at the time of the call. The added half rounds to the
  // nearest frame, so a product just under 27 for 0.9 s at 30 a second still gives 27.
  void Seconds(float s) {
    engine.RunFrames(static_cast<int>(s * static_cast<float>(Time::targetFrameRate()) + 0.5f));
  }

  test::GameTestEnv env;
  Engine engine;
};

// Frames are counted from the moment the effect plays: 27 are within the second, and 6 more make
// 33, or 1.1 s. The last 3 s are three times the duration, enough for a timer that started over to
// show itself.
TEST_F(SurroundingsTest, SplashTimerStopsItsEffectOnceAfterItsDuration) {
  GameObject* splash = GameObject::Create("Splash");
  auto* ps = splash->AddComponent<ParticleSystem>();
  auto* timer = splash->AddComponent<SplashTimer>();
  timer->duration = 1;
  Seconds(2);  // not playing yet: the timer waits for it
  EXPECT_FALSE(timer->stopEmit);

  ps->Play();
  Seconds(0.9f);
  EXPECT_TRUE(ps->isPlaying());
  Seconds(0.2f);
  EXPECT_FALSE(ps->isPlaying());

  ps->Play();  // started again: the timer has done its one job
  Seconds(3);
  EXPECT_TRUE(ps->isPlaying());
}

// Only 0.2 s + 0.4 s = 0.6 s of game time pass, just over the 0.5 s wait. The 2 s at scale zero
// would end it early if they counted.
TEST_F(SurroundingsTest, SplashTimerWaitStandsStillAtTimeScaleZero) {
  GameObject* splash = GameObject::Create("Splash");
  auto* ps = splash->AddComponent<ParticleSystem>();
  splash->AddComponent<SplashTimer>()->duration = 0.5f;
  ps->Play();
  Seconds(0.2f);
  Time::SetTimeScale(0);
  Seconds(2);
  EXPECT_TRUE(ps->isPlaying());
  Time::SetTimeScale(1);
  Seconds(0.4f);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(SurroundingsTest, LipSprayDriftsAfterItsDelay) {
  GameObject* lip = GameObject::Create("LipBottom");
  lip->transform.localPosition = Vec3(5, 1, 2);
  auto* drift = lip->AddComponent<LipBottomParticle>();
  drift->delay = 0.5f;
  drift->moveSpeed = Vec3(0, 0.5f, -2);
  Seconds(0.4f);
  EXPECT_EQ(lip->transform.Position(), Vec3(5, 1, 2));
  // 12 + 33 frames are 1.5 s, less the 0.5 s delay. One second at the given speed takes y from 1
  // to 1.5 and z from 2 to 0; the tolerances are one frame's movement plus rounding.
  Seconds(1.1f);  // a second of drift, give or take the frame that ends the delay
  const Vec3 p = lip->transform.Position();
  EXPECT_EQ(p.x, 5);
  EXPECT_NEAR(p.y, 1.5f, 0.5f / 30 + 1e-4f);
  EXPECT_NEAR(p.z, 0, 2.0f / 30 + 1e-4f);
}

// The radius loses 0.012 a step: 0.5 - 25 * 0.012 = 0.2. Step 29 leaves 0.152, still over the
// limit, and step 30 leaves 0.14.
TEST_F(SurroundingsTest, WipeOutSphereShrinksEachStepAndSwitchesOffBelowItsLimit) {
  Time::SetTargetFrameRate(50);  // one fixed step a frame
  GameObject* ball = GameObject::Create("WipeOutSphere");
  auto* sc = ball->AddComponent<SphereCollider>();
  sc->radius = 0.5f;
  ball->AddComponent<WipeOut>();
  engine.RunFrames(25);  // half a second
  EXPECT_NEAR(sc->radius, 0.2f, 1e-4f);
  EXPECT_TRUE(sc->enabled());
  // The ray drops through the ball from above, so it shows that physics agrees with the enabled
  // flag, here and after the switch-off.
  EXPECT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10));
  engine.RunFrames(5);  // 0.14: below 0.15
  EXPECT_FALSE(sc->enabled());
  const float last = sc->radius;
  EXPECT_LT(last, WipeOut::kOffBelowRadius);
  EXPECT_FALSE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10));
  // Another 50 steps of shrinking would take the radius below zero, so an unchanged value shows
  // that it stopped.
  engine.RunFrames(50);
  EXPECT_EQ(sc->radius, last);
}

TEST_F(SurroundingsTest, WaveColliderPutsTheSkinnedMeshBackEveryFrame) {
  // A flat square at height `y`, its two triangles wound so that their right-hand normals point
  // up. The height tells one mesh from another in a ray hit.
  auto plane = [](float y) {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-5, y, -5}, {5, y, -5}, {5, y, 5}, {-5, y, 5}};
    m->subMeshes = {{0, 2, 1, 0, 3, 2}};
    return m;
  };
  GameObject* obj = GameObject::Create("SkinnedWithCollider");
  auto* skin = obj->AddComponent<SkinnedMeshRenderer>();
  skin->SetSharedMesh(plane(1));
  auto* collider = obj->AddComponent<MeshCollider>();
  obj->AddComponent<wavecollider>();
  engine.RunFrames(1);
  EXPECT_EQ(collider->sharedMesh(), skin->sharedMesh());

  collider->SetMesh(plane(3));  // something else changed it in the frame
  engine.RunFrames(1);
  EXPECT_EQ(collider->sharedMesh(), skin->sharedMesh());
  // Equal pointers alone would not show what physics uses: a hit at 1 is the skin's plane, one at
  // 3 the plane put in its place.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20, &hit));
  EXPECT_NEAR(hit.point.y, 1, 1e-4f);
}

TEST_F(SurroundingsTest, TeahupooBackgroundTurnsOnceInMirrorModeThenSlidesTheSameWay) {
  for (const bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "mirrored" : "as drawn");
    Global::mirror = mirror;
    GameObject* player = GameObject::Create("Player");
    player->transform.localPosition = Vec3(mirror ? 30 : -30, 0.1f, 12);  // Teahupoo runs left
    auto* rider = player->AddComponent<Rider>();
    rider->surferPos = player->transform.localPosition;  // as the surfer's first step reads it
    GameObject* bg = GameObject::Create("TeahupooBG");
    bg->transform.localPosition = Vec3(10, 3, -50);
    auto* controller = bg->AddComponent<TeahupooBGController>();
    controller->player = rider;
    engine.RunFrames(1);
    // A quarter turn about the world's y axis takes (x, y, z) to (z, y, -x), so the position turns
    // along with the rotation.
    const Vec3 start = mirror ? Vec3(-50, 3, -10) : Vec3(10, 3, -50);
    EXPECT_NEAR(glm::length(bg->transform.Position() - start), 0, 1e-4f);
    EXPECT_NEAR(math::EulerAngles(bg->transform.Rotation()).y, mirror ? 90 : 0, 1e-3f);
    // The distance from the origin without its sign: the player stands at -30 as drawn and at 30
    // mirrored.
    EXPECT_FLOAT_EQ(controller->playerX, 30);

    // 100 units of travel move the background by 0.5 along world z in both modes, a factor of
    // 0.005. The rider's y and z change too, and must leave no trace in the result.
    rider->surferPos = Vec3(mirror ? 130 : -130, 0.5f, 4);  // 100 further from the origin
    engine.RunFrames(1);
    const Vec3 p = bg->transform.Position();
    EXPECT_NEAR(p.z, start.z - 0.5f, 1e-4f);
    EXPECT_NEAR(p.x, start.x, 1e-4f);
    EXPECT_NEAR(p.y, start.y, 1e-4f);
    // Clears the scene, so the second pass has only its own player and background.
    engine.DestroyAll();
  }
}

TEST_F(SurroundingsTest, DemoScrollerScrollsEachWavesOwnMaterialWithGameTime) {
  auto shared = std::make_shared<Material>();
  std::vector<MeshRenderer*> renderers;
  for (int i = 0; i < 2; ++i) {
    GameObject* w = GameObject::Create("wave");
    w->tag = "wave";
    renderers.push_back(w->AddComponent<MeshRenderer>());
    // Both waves start from one material, so a scroller that wrote to it directly would be caught
    // by the last check.
    renderers.back()->SetSharedMaterial(0, shared);
  }
  GameObject::Create("Demo")->AddComponent<DemoScroller>();
  Seconds(2);
  for (MeshRenderer* r : renderers) {
    // Compared with the clock itself, not with a fixed -0.6, so the result need not rest on
    // exactly when the clock started.
    EXPECT_NEAR(r->material(0)->mainTextureOffset.y, -0.3f * Time::time(), 1e-5f);
    EXPECT_EQ(r->material(0)->mainTextureOffset.x, 0);
    EXPECT_NE(r->material(0), shared.get());
  }
  EXPECT_EQ(shared->mainTextureOffset, Vec2(0, 0));
}

}  // namespace
}  // namespace kelpa
