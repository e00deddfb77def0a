// The shipped spot data and the ride scenes built from it.
#include <gtest/gtest.h>

#include <fstream>

#include "content/content_path.h"
#include "content/game_scenes.h"
#include "content/materials.h"
#include "content/spot_config.h"
#include "frame/global.h"
#include "game_content_for_tests.h"
#include "game_test_env.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/render/render_components.h"
#include "platform/render/visibility.h"
#include "surfer/maneuver_line.h"
#include "wave/wave_move.h"
#include "wave/wave_point.h"

namespace kelpa {
namespace {

// The path comes from ContentPath, so this reads the real data file rather than a fixture, and a
// null result from ForScene names the scene that has no entry.
TEST(SpotData, ShippedFileLoadsWithEveryRideScene) {
  std::string error;
  SpotConfigs spots;
  ASSERT_TRUE(spots.Load(ContentPath("data/spots.json"), &error)) << error;
  for (const char* scene : {"Ocean1", "teahupoo", "Ocean4", "Ocean5", "Pipeline", "Ocean7", "BarraDaTijuca",
                            "Peniche", "Ocean2"}) {
    EXPECT_NE(spots.ForScene(scene), nullptr) << scene;
  }
  // Both spellings must give the same entry pointer, so the lookup ignores letter case. The loop
  // above has already checked that Ocean1 is found, so two misses would not pass unnoticed.
  EXPECT_EQ(spots.ForScene("OCEAN1"), spots.ForScene("Ocean1"));
}

// One faulty entry: `name` becomes the test's suffix, `entry` is raw JSON put second in the spots
// array, and `message` is a fragment that the load error must contain.
struct BadEntry {
  const char* name;
  const char* entry;
  const char* message;
};

class SpotDataErrors : public ::testing::TestWithParam<BadEntry> {};

// Loads the shipped data, then a file whose second entry is broken, and checks that the error
// points at that entry and that the failed load changed nothing.
TEST_P(SpotDataErrors, NameTheEntryAndTheFault) {
  const BadEntry& c = GetParam();
  // A valid entry goes first for two reasons: the bad one then has index 1, which the error must
  // report as spots[1], and a loader that stored entries as it read them would be caught keeping
  // this one.
  const std::string good =
      R"({"scene":"Good","spotNo":0,"waveClass":"WaveSnapper","quantityLeft":100,"quantityRight":100,)"
      R"("waveSpeed":[70,55,45,60,35,70,40,35,30,25],"segmentPreset":"snapper"})";
  const test::TempFolder folder("kelpa_spots");
  const std::string path = folder / "spots.json";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Load opens the same path.
  std::ofstream(path) << R"({"spots":[)" << good << "," << c.entry << "]}";
  SpotConfigs spots;
  std::string error;
  // This load has to succeed first; otherwise there would be no earlier data for the failed load
  // to preserve.
  ASSERT_TRUE(spots.Load(ContentPath("data/spots.json"), &error)) << error;
  EXPECT_FALSE(spots.Load(path, &error));
  EXPECT_NE(error.find("spots[1]"), std::string::npos) << error;
  EXPECT_NE(error.find(c.message), std::string::npos) << error;
  // A failed load keeps the data that was loaded before.
  EXPECT_NE(spots.ForScene("Ocean1"), nullptr);
  // Good was valid and came before the fault, so its absence shows that a load takes effect as a
  // whole or not at all.
  EXPECT_EQ(spots.ForScene("Good"), nullptr);
}

// Apart from "missing", each case spoils one part of an entry and expects a message about that
// part. "missing" leaves out several fields at once, so it asks just for the entry's index. The
// names use letters, digits and underscores because gtest accepts nothing else in a parameterized
// test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpotDataErrors,
    ::testing::Values(
        BadEntry{"few_joints",
                 R"({"scene":"S","spotNo":0,"waveClass":"WaveSnapper","quantityLeft":50,"quantityRight":100,)"
                 R"("waveSpeed":[70,55,45,60,35,70,40,35,30,25],"segmentPreset":"snapper"})",
                 "quantityLeft 50 gives fewer than 91 joints"},
        BadEntry{
            "zero_rate",
            R"({"scene":"S","spotNo":0,"waveClass":"WaveSnapper","quantityLeft":100,"quantityRight":100,)"
            R"("waveSpeed":[70,0,45,60,35,70,40,35,30,25],"segmentPreset":"snapper"})",
            "rates must be positive"},
        BadEntry{
            "short_rates",
            R"({"scene":"S","spotNo":0,"waveClass":"WaveSnapper","quantityLeft":100,"quantityRight":100,)"
            R"("waveSpeed":[70,55],"segmentPreset":"snapper"})",
            "needs 10 rates"},
        BadEntry{
            "class",
            R"({"scene":"S","spotNo":0,"waveClass":"WaveNowhere","quantityLeft":100,"quantityRight":100,)"
            R"("waveSpeed":[70,55,45,60,35,70,40,35,30,25],"segmentPreset":"snapper"})",
            "unknown waveClass"},
        BadEntry{
            "side_marker",
            R"({"scene":"S","spotNo":0,"waveClass":"WaveSnapper","quantityLeft":100,"quantityRight":100,)"
            R"("waveSpeed":[70,55,45,60,35,70,40,35,30,25],"segmentPreset":"snapper",)"
            R"("camera":{"sideCamPos":[0,1,2],"tubeCamPos":[1,2]}})",
            "camera.tubeCamPos needs three numbers"},
        BadEntry{"missing", R"({"scene":"S","spotNo":0})", "spots[1]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every ride scene builds, lays out its wave and steps it; the state codes stay in their range.
class RideScenes : public ::testing::TestWithParam<const char*> {};

TEST_P(RideScenes, BuildLayOutAndBreak) {
  std::string error;
  ASSERT_TRUE(RegisterGameScenes(test::SharedGameContent(), &error)) << error;
  // The wave builder reads the prefs and the roster manager makes its storage folder.
  test::GameTestEnv env{test::LogCapture::kQuiet};
  env.UseDataFolder("kelpa_ride_scene");
  // Seeded before the scene is built, so the random draws made through Random repeat from run to
  // run.
  Random::Seed(11);
  Engine engine;
  VisibilitySystem visibility;
  engine.AddSystem(&visibility);
  Time::SetTargetFrameRate(50);
  ASSERT_TRUE(engine.LoadSceneNow(GetParam()));
  engine.RunFrames(250);  // 5 s

  WavePoint* wp = GameObject::FindObjectOfType<WavePoint>();
  ASSERT_NE(wp, nullptr);
  const SpotConfig* spot = test::SharedGameContent()->spots().ForScene(GetParam());
  EXPECT_EQ(Global::spotNo, spot->spotNo);
  // Fatal on failure, because the checks below read the lists that the build fills.
  ASSERT_TRUE(wp->Built());
  EXPECT_EQ(static_cast<int>(wp->waveMoveList.size()), wp->quantity);
  // Joints sit between neighbouring segments, so there is one fewer: 200 segments would need 199
  // joints.
  EXPECT_EQ(static_cast<int>(wp->waveJointArray.size()), wp->quantity - 1);
  int started = 0;
  // A joint counts as started once its totalValue is above zero.
  for (const WaveJoint& j : wp->waveJointArray) started += j.totalValue > 0 ? 1 : 0;
  EXPECT_GT(started, 0) << "the take-off zone breaks from the first steps";
  for (WaveMove* m : wp->waveMoveList) {
    // The state is looked up by world x, here at each segment's own position. The result has to be
    // -1 or lie in 0 to 1000, both ends included.
    const int s = wp->GetWaveState(m->transform().Position().x);
    EXPECT_TRUE(s == -1 || (s >= 0 && s <= 1000)) << s;
  }
  // The segment at the surfer's start has a collision surface under the surfer's line.
  RaycastHit hit;
  const Vec3 start = GameObject::Find("Player")->transform.Position();
  // The ray starts at height 30 and goes straight down for 60, so it covers heights 30 to -30.
  // Just the surfer's x is used; z is fixed at 1.
  EXPECT_TRUE(Physics::Raycast(Vec3(start.x, 30, 1), Vec3(0, -1, 0), 60, &hit));
  // The maneuver line hangs from the surfer with the spot's values, its trail laid behind it.
  GameObject* line = GameObject::Find("Line");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->transform.Parent(), &GameObject::Find("Player")->transform);
  auto* trail = line->GetComponent<ManeuverLine>();
  ASSERT_NE(trail, nullptr);
  // The component's values are compared with the spot's entry, so a line left on its own defaults
  // fails unless they happen to match. The trail must also already hold its full number of points.
  EXPECT_EQ(trail->arrayLength, spot->line.arrayLength);
  EXPECT_FLOAT_EQ(trail->waveSpeed, spot->line.waveSpeed);
  EXPECT_EQ(static_cast<int>(trail->linePos.size()), spot->line.arrayLength);
  engine.DestroyAll();
}

// The low graphics level draws the water, wherever it shows, with the cheaper water program in
// the spot's own water colour; the full level keeps the water, foam and sea programs.
TEST(RideSceneGraphics, LowLevelDrawsEveryWaterSurfaceCheaperInTheSpotsColour) {
  std::string error;
  ASSERT_TRUE(RegisterGameScenes(test::SharedGameContent(), &error)) << error;
  test::GameTestEnv env{test::LogCapture::kQuiet};
  env.UseDataFolder("kelpa_ride_scene_graphics");
  for (const char* scene : {"Ocean1", "Pipeline"}) {
    // Level 0 is the full graphics level and 1 the low one; each pass loads the scene afresh in
    // its own engine.
    for (int level : {0, 1}) {
      SCOPED_TRACE(std::string(scene) + (level ? " low" : " full"));
      Random::Seed(3);
      // Set before the load, so the materials made while the scene is built already see this
      // level.
      Global::lowLevel = level;
      Engine engine;
      ASSERT_TRUE(engine.LoadSceneNow(scene));
      engine.RunFrames(2);
      // Loading the scene sets spotNo, so the reference colour can only be taken afterwards.
      const Color water = MakeWaterMaterial(Global::spotNo)->color;
      // `full` is the program expected at level 0. At level 1 every surface must use WaterLow
      // instead, whatever its full program was, and only then is the colour compared.
      auto check = [&](const Material* m, ShaderKind full) {
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->shader, level ? ShaderKind::WaterLow : full);
        if (level) EXPECT_EQ(m->color, water);
      };
      const auto* flat = GameObject::Find("flatface")->GetComponent<MeshRenderer>();
      check(flat->sharedMaterials[0].get(), ShaderKind::Ocean);
      int segments = 0;
      for (const WaveMove* m : GameObject::FindObjectOfType<WavePoint>()->waveMoveList) {
        const auto* skin = m->gameObject()->GetComponent<SkinnedMeshRenderer>();
        // Each segment has two material slots, water in 0 and foam in 1, and the indexing below
        // depends on both being there.
        ASSERT_EQ(skin->sharedMaterials.size(), 2u);
        check(skin->sharedMaterials[0].get(), ShaderKind::Water);
        check(skin->sharedMaterials[1].get(), ShaderKind::Foam);
        ++segments;
      }
      // Without this, an empty segment list would pass, since the loop would check nothing.
      EXPECT_GT(segments, 0);
      engine.DestroyAll();
    }
  }
  // lowLevel is static and outlives the engine, so it is put back to full for tests that run later
  // in the same process.
  Global::lowLevel = 0;
}

// The same nine scenes that the shipped data is checked for above.
INSTANTIATE_TEST_SUITE_P(Spots, RideScenes,
                         ::testing::Values("Ocean1", "teahupoo", "Ocean4", "Ocean5", "Pipeline", "Ocean7",
                                           "BarraDaTijuca", "Peniche", "Ocean2"));

}  // namespace
}  // namespace kelpa
