// The surfer's part of every ride scene: the spot's values from data/spots.json reach the surfer
// (and a wave set's variant overrides its heights and limits), the figure comes from an inactive
// template, and what the surfer finds at its start is in the state the ride begins in.
#include <fstream>

#include "content/content_path.h"
#include "game_content_for_tests.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_components.h"
#include "ride_play_fixture.h"

namespace kelpa::ride_play {
namespace {

using RideSurfer = RidePlay;

// Every object of that name, shown or hidden.
int CountNamed(const std::string& name) {
  int n = 0;
  for (GameObject* o : Engine::Current()->Objects()) n += !o->IsDestroyed() && o->name == name ? 1 : 0;
  return n;
}

TEST_P(RideSurfer, TheSpotsValuesReachTheSurfer) {
  Load();
  const SpotConfig& spot = *test::SharedGameContent()->spots().ForScene(GetParam().scene);
  const SurferSpotValues& v = spot.surfer;
  EXPECT_EQ(pp->pitchDelta, v.pitchDelta);
  EXPECT_EQ(pp->rollDelta, v.rollDelta);
  EXPECT_EQ(pp->waveVelocity, v.waveVelocity);
  EXPECT_EQ(pp->takeOffSpeed, v.takeOffSpeed);
  EXPECT_EQ(pp->tubeDepthLimit, v.tubeDepthLimit);
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(pp->bibs[k].r, v.bibs[k].r);
    EXPECT_EQ(pp->bibs[k].g, v.bibs[k].g);
    EXPECT_EQ(pp->bibs[k].b, v.bibs[k].b);
  }
  // The settling has begun counting only once the surfer stands.
  EXPECT_EQ(pp->takeOffWait, v.takeOffWait);
  // The scene's start, mirrored in x for a wave running left.
  EXPECT_NEAR(start.x, pp->waveDirectionLeft ? -v.start.x : v.start.x, 0.01f);
  EXPECT_NEAR(start.z, v.start.z, 0.2f);
  // A spot wave set hands over the variant's heights and limits; the others keep the scene's.
  if (spot.variants.empty()) {
    EXPECT_EQ(pp->waveHeightMax, v.waveHeightMax);
    EXPECT_EQ(pp->waveHeightMin, v.waveHeightMin);
    EXPECT_EQ(pp->pullOutZ, v.pullOutZ);
  }
}

TEST_P(RideSurfer, TheRideBeginsWithTheFigureOnTheBoardAndTheRestPutAway) {
  Load();
  GameObject* player = GameObject::Find("Player");
  Rigidbody* body = player->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic);
  ASSERT_NE(player->GetComponent<BoxCollider>(), nullptr);
  EXPECT_FALSE(player->GetComponent<BoxCollider>()->enabled()) << "the surfer's own rays would hit it";

  // Four templates, one per roster body, none of them in play; the ride's copy under "Player".
  ASSERT_EQ(pp->surfers.size(), 4u);
  for (GameObject* t : pp->surfers) {
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->activeSelf());
  }
  ASSERT_NE(pp->surfer, nullptr);
  EXPECT_EQ(pp->surfer->transform.Parent(), &player->transform);
  EXPECT_EQ(GameObject::FindWithTag("Surfer"), pp->surfer) << "only the ride's copy answers to the tag";
  ASSERT_NE(pp->surfboard, nullptr);
  EXPECT_EQ(pp->surfboard->transform.Parent(), &pp->surfer->transform);
  EXPECT_FALSE(pp->surfboard->GetComponent<BoxCollider>()->enabled());

  ASSERT_NE(pp->brokenBoard, nullptr);
  EXPECT_FALSE(pp->brokenBoard->activeSelf()) << "the broken board waits hidden";
  EXPECT_EQ(CountNamed("brokenboard"), 1);
  ASSERT_NE(pp->ps, nullptr);
  EXPECT_FALSE(pp->ps->isPlaying());
  EXPECT_GT(pp->maxEmission, 0);
  ASSERT_NE(pp->line, nullptr);
  EXPECT_FALSE(pp->line->enabled()) << "the maneuver line waits for the take-off";
  EXPECT_NE(pp->wp, nullptr);
  EXPECT_EQ(pp->totalSubMeshes, 2);
}

INSTANTIATE_TEST_SUITE_P(EveryWaveBothWays, RideSurfer, ::testing::ValuesIn(EveryWaveBothWays()), WaveName);

// A wave set's variant, not the scene's values, sets the heights: Teahupoo's table has the
// surfer's waveHeightMin above its waveHeightMax, and the surfer takes the rows as they are.
TEST(RideSurferVariants, TheWaveSetsVariantSetsTheHeights) {
  std::string error;
  ASSERT_TRUE(RegisterGameScenes(test::SharedGameContent(), &error)) << error;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    test::GameTestEnv env{test::LogCapture::kQuiet};
    test::InputReset inputReset;
    env.UseDataFolder("kelpa_ride_variants");
    Global::GameMode = Global::GAMEMODE_FREE;
    Random::Seed(seed);
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("teahupoo"));
    const PlayerPhysic* pp = GameObject::Find("Player")->GetComponent<PlayerPhysic>();
    EXPECT_TRUE((pp->waveHeightMax == 5.68f && pp->waveHeightMin == 19.57f) ||
                (pp->waveHeightMax == 11.9f && pp->waveHeightMin == 22.2f))
        << pp->waveHeightMax << " / " << pp->waveHeightMin;
  }
}

struct BadSurferValue {
  const char* name;
  const char* surfer;  // the entry's "surfer" object
  const char* message;
};

class SurferValueErrors : public ::testing::TestWithParam<BadSurferValue> {};

TEST_P(SurferValueErrors, NameTheEntryAndTheValue) {
  const BadSurferValue& c = GetParam();
  const std::string entry =
      std::string(
          R"({"scene":"S","spotNo":0,"waveClass":"WaveSnapper","quantityLeft":100,"quantityRight":100,)"
          R"("waveSpeed":[70,55,45,60,35,70,40,35,30,25],"segmentPreset":"snapper","surfer":)") +
      c.surfer + "}";
  const test::TempFolder folder("kelpa_surfer_values");
  const std::string path = folder / "spots.json";
  std::ofstream(path) << R"({"spots":[)" << entry << "]}";
  SpotConfigs spots;
  std::string error;
  EXPECT_FALSE(spots.Load(path, &error));
  EXPECT_NE(error.find("spots[0] (\"S\")"), std::string::npos) << error;
  EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SurferValueErrors,
    ::testing::Values(
        BadSurferValue{"one_bib", R"({"bibs":[[1,0,0]]})", "surfer.bibs needs two colours"},
        BadSurferValue{"bright_bib", R"({"bibs":[[1,0,0],[0,2,0]]})", "surfer.bibs[1]"},
        BadSurferValue{"short_bib", R"({"bibs":[[1,0],[0,1,0]]})", "surfer.bibs[0]"},
        BadSurferValue{"push", R"({"waveVelocity":[0,-3]})", "surfer.waveVelocity needs three"},
        BadSurferValue{"pitch", R"({"pitchDelta":0})", "pitchDelta and rollDelta must be positive"},
        BadSurferValue{"roll", R"({"rollDelta":-5})", "pitchDelta and rollDelta must be positive"},
        BadSurferValue{"speed", R"({"takeOffSpeed":0})", "takeOffSpeed must be positive"},
        BadSurferValue{"wait", R"({"takeOffWait":-1})", "takeOffWait must not be negative"},
        BadSurferValue{"tube", R"({"tubeLimitMin":1,"tubeLimitMax":0.5})", "tubeLimitMin must be below"},
        // The maneuver line's values sit beside the surfer's.
        BadSurferValue{"line_points", R"({},"line":{"arrayLength":0})", "line.arrayLength must be 1 to 1000"},
        BadSurferValue{"line_interval", R"({},"line":{"updateInterval":0})",
                       "line.updateInterval must be positive"},
        BadSurferValue{"line_drift", R"({},"line":{"waveSpeed":-1})", "line.waveSpeed must be 0 to 100"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelpa::ride_play
