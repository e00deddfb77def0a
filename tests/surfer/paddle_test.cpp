// Paddling into the wave: the presses that take off, the tilt that fails, the paddler the wave
// leaves behind.

#include <gtest/gtest.h>

#include "ride_fixture.h"

namespace kelpa::surfer_test {
namespace {

using PP = PlayerPhysic;

struct TakeOffCase {
  const char* name;
  float tiltDeg;
  int presses;  // one per step, in quick succession
  int state;
  bool wipeout;
  float locYTarget;
};

class TakeOffTest : public RideTest, public ::testing::WithParamInterface<TakeOffCase> {};

TEST_P(TakeOffTest, PressesAndTiltDecide) {
  const TakeOffCase& c = GetParam();
  RideOptions o;
  o.tiltDeg = c.tiltDeg;
  Ride(o);
  Steps(3);  // onto the face, the board turned to it
  for (int i = 0; i < c.presses; ++i) {
    InputManager::numOfReleasedA = 1;
    Steps(1);
  }
  Steps(1);
  EXPECT_EQ(pp->surferState, c.state);
  EXPECT_EQ(pp->wipeout, c.wipeout);
  if (!c.wipeout) {
    EXPECT_FLOAT_EQ(pp->locYTarget, c.locYTarget);
  }
  EXPECT_EQ(pp->takeoff, c.state == PP::STATE_RIDE_GRIP);
  ASSERT_NE(Anim(), nullptr);
  EXPECT_EQ(Anim()->GetBool("TakeOff"), c.state == PP::STATE_RIDE_GRIP);
}

INSTANTIATE_TEST_SUITE_P(
    Paddle, TakeOffTest,
    ::testing::Values(TakeOffCase{"EightPressesStayLyingDown", 40, 8, PP::STATE_PADDLE, false, -0.25f},
                      TakeOffCase{"NinthPressTakesOff", 40, 9, PP::STATE_RIDE_GRIP, false, -0.03f},
                      TakeOffCase{"FastButTooFlatWaits", 15, 9, PP::STATE_PADDLE, false, -0.1f},
                      TakeOffCase{"SteeperThanSixtyFalls", 65, 0, PP::STATE_PADDLE, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RideTest, TooSteepTakeOffLetsBoardAndRiderGo) {
  RideOptions o;
  o.tiltDeg = 65;
  o.damageGauge = true;
  Ride(o);
  for (int i = 0; i < 3 && !pp->wipeout; ++i) Steps(1);
  ASSERT_TRUE(pp->wipeout);
  EXPECT_TRUE(Log::Contains("fail takeoff"));
  EXPECT_TRUE(Log::Contains("wait for wipeout"));
  EXPECT_EQ(Anim()->TriggerCount("TakeOff"), 1);
  EXPECT_NEAR(Global::boardDamage, pp->surferPos.y * 0.01f, 1e-6f);
  ASSERT_NE(pp->surfboard, nullptr);
  EXPECT_EQ(pp->surfboard->transform.Parent(), nullptr);
  EXPECT_FALSE(pp->surfboard->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_TRUE(pp->surfboard->GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(pp->rig->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_FALSE(pp->playerBody->isKinematic);

  // Once down, the surfer is no longer simulated: not even the wave state is read.
  wp->SetState(123);
  Steps(5);
  EXPECT_EQ(Log::Count("fail takeoff"), 1);
  EXPECT_NE(pp->waveState, 123);
}

TEST_F(RideTest, TakeOffAfterTheHeatEndedScoresNothing) {
  RideOptions o;
  o.tiltDeg = 40;
  o.timer = true;
  Global::GameMode = Global::GAMEMODE_TOUR;
  Ride(o);
  timer->min = 0;
  timer->sec = 0;
  Steps(3);
  InputManager::numOfReleasedA = 9;
  Steps(1);
  EXPECT_EQ(pp->surferState, PP::STATE_RIDE_GRIP);
  EXPECT_FALSE(pp->takeoff);
}

TEST_F(RideTest, PaddlerLeftBehindPullsOutWithFailCatch) {
  RideOptions o;
  o.pullOutZ = -1;  // flat water: the drag carries the paddler back at 0.1 a step
  Ride(o);
  Steps(9);
  EXPECT_FALSE(pp->pullout);
  Steps(3);
  ASSERT_TRUE(pp->pullout);
  EXPECT_TRUE(Anim()->GetBool("FailCatch"));
  EXPECT_TRUE(Log::Contains("Fail Catch -1."));
  EXPECT_TRUE(Log::Contains(" pulloutZ=-1"));
  EXPECT_EQ(Log::Count("PullOut"), 1);
  EXPECT_EQ(pp->surferState, PP::STATE_RIDE_GRIP);
  // Held over the back from now on.
  Steps(10);
  EXPECT_LE(pp->surferPos.z, o.pullOutZ);
  EXPECT_EQ(Log::Count("PullOut"), 1);
}

}  // namespace
}  // namespace kelpa::surfer_test
