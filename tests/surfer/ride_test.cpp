// Riding: the white-water edge on waves of both directions, the speed cap, a drop onto the face,
// and which part of the wave mesh a triangle belongs to.

#include <gtest/gtest.h>

#include "ride_fixture.h"

namespace kelpa::surfer_test {
namespace {

using PP = PlayerPhysic;

struct EdgeCase {
  const char* name;
  bool mirror;   // flips the stand-in wave, which runs right by itself
  float startX;  // as the scene places the surfer, before a left wave mirrors it
  bool wipeout;
};

class WaveEdgeTest : public RideTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(WaveEdgeTest, BehindTheWhiteWaterEdgeWipesOut) {
  const EdgeCase& c = GetParam();
  Global::mirror = c.mirror;
  RideOptions o;
  o.start.x = c.startX;
  Ride(o);
  EXPECT_EQ(pp->waveDirectionLeft, c.mirror);
  const float side = c.mirror ? -1.0f : 1.0f;
  EXPECT_FLOAT_EQ(pp->playerBody->position().x, side * c.startX);
  EXPECT_FLOAT_EQ(GameObject::Find("SideCamPos")->transform.Position().x, side * 12);
  EXPECT_FLOAT_EQ(GameObject::Find("flatface")->transform.Position().x, side * 300);
  Steps(1);
  EXPECT_EQ(pp->wipeout, c.wipeout);
  EXPECT_EQ(Log::Contains("Wipe out"), c.wipeout);
}

INSTANTIATE_TEST_SUITE_P(Ride, WaveEdgeTest,
                         ::testing::Values(EdgeCase{"RightBehindEdge", false, 14.9f, true},
                                           EdgeCase{"RightInFront", false, 15.1f, false},
                                           EdgeCase{"LeftBehindEdge", true, 14.9f, true},
                                           EdgeCase{"LeftInFront", true, 15.1f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RideTest, SpeedOnTheSurfaceIsCappedPerStep) {
  Ride(RideOptions{});
  StandUp();
  pp->surferVel = Vec3(0.2f, -0.01f, 0.8f);  // along the nose, so the rail's grip leaves it whole
  Steps(1);
  ASSERT_TRUE(pp->landing);
  EXPECT_LE(glm::length(pp->surferVel), 0.3f + 1e-5f);
  EXPECT_GT(glm::length(pp->surferVel), 0.29f);
}

TEST_F(RideTest, WavePushIsAppliedWhileRidingTheFace) {
  Ride(RideOptions{});
  StandUp();
  wp->carries = true;
  const float z = pp->playerBody->position().z;
  Steps(1);
  EXPECT_EQ(wp->pushes, 1);
  // Up and toward the back at (0, 1, -10) per second: over flat water nothing is in the way.
  EXPECT_NEAR(pp->surferPos.z, z - 0.2f, 1e-4f);
}

struct DropCase {
  const char* name;
  bool whiteWater;
  float pullOutZ;
  float damage;
};

class DropTest : public RideTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, LandingADropOnTheFaceHitsTheBoard) {
  const DropCase& c = GetParam();
  RideOptions o;
  o.whiteWater = c.whiteWater;
  o.pullOutZ = c.pullOutZ;
  o.start = Vec3(20, 0.15f, 0);
  o.damageGauge = true;
  Ride(o);
  StandUp(PP::STATE_RIDE_DROP);
  pp->landing = false;
  pp->surferVel = Vec3(0, -0.05f, 0);
  Steps(1);
  ASSERT_TRUE(pp->landing);
  EXPECT_EQ(pp->surferState, PP::STATE_RIDE_GRIP);
  EXPECT_EQ(pp->isWhiteWater, c.whiteWater);
  EXPECT_NEAR(Global::boardDamage, c.damage, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Ride, DropTest,
                         ::testing::Values(DropCase{"LevelOnTheFace", false, -100, 180.0f / 7200},
                                           DropCase{"IntoTheWhiteWater", true, -100, 0},
                                           DropCase{"BehindPullOutZ", false, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RideTest, LeavingTheFaceDownwardIsADrop) {
  RideOptions o;
  o.start = Vec3(20, 3, 0);  // high over the water: nothing within reach below
  Ride(o);
  StandUp();
  pp->surferVel = Vec3(0.1f, 0, 0);
  Steps(1);
  EXPECT_FALSE(pp->landing);
  EXPECT_EQ(pp->surferState, PP::STATE_RIDE_DROP);
  EXPECT_EQ(Anim()->TriggerCount("justLanded"), 1);
}

TEST_F(RideTest, SceneStartReadsTheWaveSubMeshes) {
  RideOptions o;
  o.whiteWater = true;  // the far speck first (1 triangle), the plane second (2 triangles)
  Ride(o);
  EXPECT_EQ(pp->totalSubMeshes, 2);
  EXPECT_EQ(pp->subMeshedFaceTotals, (std::vector<int>{1, 2}));
}

struct StartCase {
  const char* name;
  int mode;
  int practice;
  bool clockRuns;
  const char* label;
  std::vector<int> heatResult;
};

class SceneStartTest : public RideTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SceneStartTest, FirstRideOfAHeatStartsTheClock) {
  const StartCase& c = GetParam();
  Global::GameMode = c.mode;
  Global::practice = c.practice;
  Global::roundNo = 1;
  Global::firstCall = true;
  RideOptions o;
  o.timer = true;
  o.scoreManager = true;
  o.sound = true;
  Ride(o);
  // A practice ride of the tour leaves the heat's first ride still to come.
  EXPECT_EQ(Global::firstCall, c.mode == Global::GAMEMODE_TOUR && c.practice != 0);
  EXPECT_GE(score->nextOpponentScoreTime, 22);  // the score board was reset
  EXPECT_EQ(roundLabel->text, c.label);
  std::vector<int> sent;
  for (const auto& [name, value] : heatResult->received) sent.push_back(value);
  EXPECT_EQ(sent, c.heatResult);
  Seconds(2.1f);
  EXPECT_EQ(timer->timerStarted, c.clockRuns);
}

INSTANTIATE_TEST_SUITE_P(
    Ride, SceneStartTest,
    ::testing::Values(StartCase{"TourHeat", Global::GAMEMODE_TOUR, 0, true, "QUARTER FINALS ", {}},
                      StartCase{"TourPractice", Global::GAMEMODE_TOUR, 2, false, "PRACTICE", {7}},
                      StartCase{"ScoreAttack", Global::GAMEMODE_SCORE, 0, true, "SCORE ATTACK", {}},
                      StartCase{"FreeSurf", Global::GAMEMODE_FREE, 0, false, "QUARTER FINALS ", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckMaterialIndex, FindsTheSubMeshOfATriangle) {
  PlayerPhysic pp;
  pp.subMeshedFaceTotals = {4, 2};
  struct Case {
    int triangle, subMesh;
  };
  for (const Case c : {Case{0, 1}, Case{3, 1}, Case{4, 2}, Case{5, 2}, Case{6, 0}, Case{100, 0}}) {
    EXPECT_EQ(pp.checkMaterialIndex(c.triangle), c.subMesh) << "triangle " << c.triangle;
  }
  pp.subMeshedFaceTotals.clear();
  EXPECT_EQ(pp.checkMaterialIndex(0), 0);
}

}  // namespace
}  // namespace kelpa::surfer_test
