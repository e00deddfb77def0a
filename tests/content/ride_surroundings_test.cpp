// What dresses a ride scene around the wave: Teahupoo's mountains (laid out so mirror mode's
// quarter turn shows them mirrored), the splashes of a landing and a wipe-out that stop by
// themselves, the wipe-out sphere that lets the figure go, and the spray off the lip's foot in the
// barrel that drifts along the wave.
#include "platform/physics/sphere_collider.h"
#include "platform/render/render_components.h"
#include "ride_play_fixture.h"
#include "wave/surroundings/teahupoo_bg_controller.h"

namespace kelpa::ride_play {
namespace {

using RideSurroundings = RidePlay;

bool IsTeahupoo(const char* scene) {
  return std::string(scene) == "teahupoo" || std::string(scene) == "Ocean2";
}

TEST_P(RideSurroundings, TheMountainsStandAtTeahupooOnly) {
  Load();
  ASSERT_NE(GameObject::Find("Splashes"), nullptr);
  GameObject* bg = GameObject::Find("TeahupooBG");
  ASSERT_EQ(bg != nullptr, IsTeahupoo(GetParam().scene));
  if (!bg) return;
  auto* slide = bg->GetComponent<TeahupooBGController>();
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(slide->player, static_cast<WaveRider*>(pp));
}

INSTANTIATE_TEST_SUITE_P(EveryWaveBothWays, RideSurroundings, ::testing::ValuesIn(EveryWaveBothWays()),
                         WaveName);

// Mirror mode turns the background a quarter round the origin: the mountains must then stand
// where the mirrored ride looks, the mirror image of where they stand without it.
TEST(RideSurroundingsMirror, TheQuarterTurnMirrorsTheMountains) {
  Bounds seen[2];
  for (const bool mirror : {false, true}) {
    std::string error;
    ASSERT_TRUE(RegisterGameScenes(test::SharedGameContent(), &error)) << error;
    test::GameTestEnv env{test::LogCapture::kQuiet};
    test::InputReset inputReset;
    env.UseDataFolder("kelpa_ride_surroundings");
    Engine engine;
    Global::GameMode = Global::GAMEMODE_FREE;
    Global::mirror = mirror;
    Random::Seed(1);
    ASSERT_TRUE(engine.LoadSceneNow("teahupoo"));
    engine.RunFrame();
    GameObject* bg = GameObject::Find("TeahupooBG");
    ASSERT_NE(bg, nullptr);
    seen[mirror ? 1 : 0] = bg->GetComponent<MeshRenderer>()->WorldBounds();
    engine.DestroyAll();
  }
  Global::mirror = false;
  EXPECT_NEAR(seen[1].min.x, -seen[0].max.x, 0.5f);
  EXPECT_NEAR(seen[1].max.x, -seen[0].min.x, 0.5f);
  EXPECT_NEAR(seen[1].min.z, seen[0].min.z, 0.5f);
  EXPECT_NEAR(seen[1].max.z, seen[0].max.z, 0.5f);
  EXPECT_NEAR(seen[1].max.y, seen[0].max.y, 0.01f);
}

class RideSplashesTest : public RidePlay {};

int PlayingNamed(const std::string& name, int* stopped) {
  int playing = 0;
  *stopped = 0;
  for (GameObject* o : Engine::Current()->Objects()) {
    if (o->IsDestroyed() || o->name != name) continue;
    const ParticleSystem* ps = o->GetComponent<ParticleSystem>();
    if (!ps) continue;
    (ps->isPlaying() ? playing : *stopped) += 1;
  }
  return playing;
}

TEST_P(RideSplashesTest, ALandingAndAWipeOutSplashAndStopByThemselves) {
  Load();
  int stopped = 0;
  EXPECT_EQ(PlayingNamed("Splash", &stopped), 0);
  pp->airTimes += 1;  // an air has landed
  Step();
  EXPECT_EQ(PlayingNamed("Splash", &stopped), 1);
  Steps(kStepsPerSecond);
  EXPECT_EQ(PlayingNamed("Splash", &stopped), 0);
  EXPECT_EQ(stopped, 1);

  GameObject* rig = pp->rig;
  ASSERT_NE(rig, nullptr);
  pp->WipeOut(false, "test");
  Step();
  EXPECT_EQ(PlayingNamed("WipeOutSplash", &stopped), 1);
  // The wipe-out sphere shrinks from its start and lets the figure go within a fraction of a second.
  auto* sphere = rig->GetComponent<SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(sphere->enabled());
  Steps(kStepsPerSecond / 2);
  EXPECT_FALSE(sphere->enabled());
  Steps(kStepsPerSecond);
  EXPECT_EQ(PlayingNamed("WipeOutSplash", &stopped), 0);
  EXPECT_EQ(stopped, 1);
}

TEST_P(RideSplashesTest, TheBarrelThrowsSprayThatDriftsAlongTheWave) {
  Load();
  int stopped = 0;
  pp->tubeTime = 0.5f;  // in the barrel
  Step();
  ASSERT_EQ(PlayingNamed("LipBottom", &stopped), 1);
  GameObject* puff = GameObject::Find("LipBottom");
  const float x0 = puff->transform.Position().x;
  const float along = pp->waveDirectionLeft ? -1.0f : 1.0f;
  EXPECT_GT(along * (x0 - pp->surferPos.x), 0) << "ahead of the surfer";
  Steps(kStepsPerSecond);
  EXPECT_GT(along * (puff->transform.Position().x - x0), 1) << "drifting with the wave";
  EXPECT_GE(PlayingNamed("LipBottom", &stopped) + stopped, 2) << "a puff after another";
  pp->tubeTime = 0;
  Steps(kStepsPerSecond);
  EXPECT_EQ(PlayingNamed("LipBottom", &stopped), 0);
}

INSTANTIATE_TEST_SUITE_P(BothWays, RideSplashesTest,
                         ::testing::Values(Wave{"Pipeline", false}, Wave{"Pipeline", true}), WaveName);

}  // namespace
}  // namespace kelpa::ride_play
