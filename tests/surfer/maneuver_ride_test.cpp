// The maneuvers' state machines on the surfer in a small ride scene: the kind of aerial chosen at
// launch, the board's turn and its swing back down the face, the slash that needs a fresh press of
// A, and the stall that B holds and releases.

#include <gtest/gtest.h>

#include <string>

#include "ride_fixture.h"

namespace kelpa::surfer_test {
namespace {

using PP = PlayerPhysic;

// ---------------------------------------------------------------- the aerial's kind

struct ChooserCase {
  const char* name;
  bool goofy;
  int technic;
  int airTimes;  // aerials landed before this one
  Vec3 vel;
  bool atTheFace;  // board forward straight up the face at launch
  int airState;
  float spinVal;
  int grab;
};

class AerialChooserTest : public RideTest, public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(AerialChooserTest, LaunchPicksKindSpinAndGrab) {
  const ChooserCase& c = GetParam();
  Ride(RideOptions{});
  StandUp();
  pp->isGoofy = c.goofy;
  pp->surferTechnic = c.technic;
  pp->airTimes = c.airTimes;
  pp->surferVel = c.vel;
  pp->q = c.atTheFace ? math::AngleAxis(-90, Vec3(1, 0, 0)) : math::Identity();
  ASSERT_EQ(pp->GetDotPlayerAndUp() >= 0.95f, c.atTheFace);
  pp->LaunchAerial();
  EXPECT_EQ(pp->surferState, PP::STATE_RIDE_AERIAL);
  EXPECT_EQ(pp->airState, c.airState);
  EXPECT_NEAR(pp->spinVal, c.spinVal, 1e-4f);
  EXPECT_EQ(Anim()->GetInteger("Grab"), c.grab);
  EXPECT_TRUE(Anim()->GetBool("Aerial"));
}

INSTANTIATE_TEST_SUITE_P(
    Aerial, AerialChooserTest,
    ::testing::Values(ChooserCase{"FourthRegularTechnic5AtTheFaceIsAKerrupt", false, 5, 3,
                                  Vec3(0.1f, 0.1f, 0), true, PP::AIRSTATE_KERRUPT_FS, 180, 7},
                      ChooserCase{"FourthRegularTechnic4AtTheFaceIsAMethod", false, 4, 3, Vec3(0.1f, 0.1f, 0),
                                  true, PP::AIRSTATE_METHOD, 70, 8},
                      ChooserCase{"FourthGoofyTechnic4RisingAtTheFaceIsARodeo", true, 4, 3,
                                  Vec3(0.1f, 0.15f, 0), true, PP::AIRSTATE_RODEO_BS, 120, 5},
                      ChooserCase{"FourthRegularRisingFastIsASuperman", false, 5, 3, Vec3(0.1f, 0.25f, 0),
                                  false, PP::AIRSTATE_SUPERMAN, 100, 6},
                      // The ollie holds an air with A to 0.14 a step: a superman must be reachable below it.
                      ChooserCase{"FourthRegularRisingAtTheOllieSpeedIsASuperman", false, 4, 3,
                                  Vec3(0.05f, 0.13f, 0), false, PP::AIRSTATE_SUPERMAN, 100, 6},
                      // An alley-oop leaves the face slowly, straight up it: its fourth is a rodeo or a
                      // sushi roll at the rise such a launch has.
                      ChooserCase{"FourthGoofyTechnic4AlleyAtAnAlleysRiseIsARodeo", true, 4, 3,
                                  Vec3(0.05f, 0.07f, 0), true, PP::AIRSTATE_RODEO_BS, 120, 5},
                      ChooserCase{"FourthRegularTechnic5BacksideAlleyIsASushiRoll", false, 5, 3,
                                  Vec3(-0.05f, 0.07f, 0), true, PP::AIRSTATE_SUSHIROLL, 120, 6},
                      ChooserCase{"FourthBacksideAlleyBarelyRisingGrabs", false, 4, 3, Vec3(-0.05f, 0.04f, 0),
                                  true, PP::AIRSTATE_ALLEY_BS, 94, 1},
                      ChooserCase{"FourthRegularRisingSlowlyGrabs", false, 4, 3, Vec3(0.05f, 0.1f, 0), false,
                                  PP::AIRSTATE_BASIC_FS, 94, 1},
                      ChooserCase{"ThirdGoofyTechnic4FrontsideIsABackside", true, 4, 2, Vec3(0.1f, 0.05f, 0),
                                  false, PP::AIRSTATE_BASIC_FS, 98, 3},
                      ChooserCase{"FirstFlatAirHasNoGrab", false, 3, 0, Vec3(0.12f, 0.03f, 0), false,
                                  PP::AIRSTATE_BASIC_FS, 99.6f, 0},
                      ChooserCase{"FirstSteepBacksideAirGrabs", false, 3, 0, Vec3(-0.05f, 0.15f, 0), false,
                                  PP::AIRSTATE_BASIC_BS, 94, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the spin

struct SpinCase {
  const char* name;
  bool goofy;
  float velX;  // along the wave at launch, per step
  float h;     // the direction held in the air
  float minDegrees, maxDegrees;
};

class AerialSpinTest : public RideTest, public ::testing::WithParamInterface<SpinCase> {};

// The rides' airs last 1.1 to 1.2 s: steered into its spin, a basic air of such a length goes all
// the way round (the judges' 360); left alone it turns a third of that.
TEST_P(AerialSpinTest, SteeredBasicAirGoesRound) {
  const SpinCase& c = GetParam();
  Ride(RideOptions{});
  StandUp();
  pp->isGoofy = c.goofy;
  pp->airTimes = 0;
  pp->surferVel = Vec3(c.velX, 0.08f, 0);
  pp->LaunchAerial();
  InputManager::h = c.h;
  constexpr int kSteps = 58;  // 1.16 s
  for (int i = 0; i < kSteps; ++i) pp->AirControl();
  EXPECT_GE(pp->airRotation, c.minDegrees);
  EXPECT_LE(pp->airRotation, c.maxDegrees);
}

INSTANTIATE_TEST_SUITE_P(Aerial, AerialSpinTest,
                         ::testing::Values(SpinCase{"FrontsideSteeredInto", false, 0.1f, -1, 360, 400},
                                           SpinCase{"BacksideSteeredInto", false, -0.1f, 1, 360, 400},
                                           SpinCase{"GoofySteeredInto", true, 0.1f, -1, 360, 400},
                                           SpinCase{"SteeredTheOtherWay", false, 0.1f, 1, 100, 130},
                                           SpinCase{"LeftAlone", false, 0.1f, 0, 100, 130}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the slash

struct SlashCase {
  const char* name;
  bool releasedBefore;  // A was let go for a step before this press
  float slash;          // left after the step
  int turnAction;
};

class SlashTest : public RideTest, public ::testing::WithParamInterface<SlashCase> {};

TEST_P(SlashTest, NeedsAFreshPress) {
  const SlashCase& c = GetParam();
  Ride(RideOptions{});
  StandUp();
  // Turning left on a breaking hollow section, heading 100 and leaning 45 degrees.
  pp->surfer->transform.SetRotation(math::Euler(0, 100, 45));
  pp->waveState = 150;
  pp->turnPose = 2;
  Anim()->SetInteger("TurnAction", 2);
  InputManager::h = -1;
  InputManager::isPressedA = true;
  pp->pressingA = true;  // A already held in the step before
  pp->surferVel = Vec3(0.2f, 0, 0);
  pp->TurnControll(pp->BoardUp());
  EXPECT_EQ(pp->slash, 0) << "a continuing press";
  if (c.releasedBefore) {
    InputManager::isPressedA = false;
    pp->TurnControll(pp->BoardUp());
    InputManager::isPressedA = true;
  }
  pp->surferVel = Vec3(0.2f, 0, 0);  // the turn's grip took the sideways speed
  pp->TurnControll(pp->BoardUp());
  EXPECT_NEAR(pp->slash, c.slash, 1e-5f);
  EXPECT_EQ(Anim()->GetInteger("TurnAction"), c.turnAction);
}

INSTANTIATE_TEST_SUITE_P(Turns, SlashTest,
                         ::testing::Values(SlashCase{"HeldOnSlashesNever", false, 0, 2},
                                           SlashCase{"PressedAgainSlashes", true, 0.5f - 0.02f, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the swing back down the face

struct SwingCase {
  const char* name;
  float dirH;
  bool whiteWater;
  float degreesPerSecond;  // of the heading, + toward up the face (right on a right-running wave)
};

class SwingBackTest : public RideTest, public ::testing::WithParamInterface<SwingCase> {};

// Riding along the wave at heading 80: a full deflection turns at the turn rate, a partial one holds
// the rail, and with nothing held the board swings back down the face at the turn rate; on the
// white water it turns back along the wave at less than a third of it.
TEST_P(SwingBackTest, RateOfTheHeading) {
  const SwingCase& c = GetParam();
  Ride(RideOptions{});
  StandUp();
  const Quat along = math::Euler(0, 80, 0);
  pp->q = along;
  pp->surfer->transform.SetRotation(along);
  pp->surferVel = 0.1f * pp->BoardForward();
  pp->turnRadius = 100;
  pp->isWhiteWater = pp->lastWhiteWater = c.whiteWater;
  InputManager::h = c.dirH;
  const Vec3 before = pp->BoardForward();
  pp->TurnControll(pp->BoardUp());
  const Vec3 after = pp->BoardForward();
  const float turned = math::Angle(before, after) * (glm::cross(before, after).y >= 0 ? 1.0f : -1.0f);
  EXPECT_NEAR(turned / Time::fixedDeltaTime(), c.degreesPerSecond, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Turns, SwingBackTest,
                         ::testing::Values(SwingCase{"HeldTurnsAtTheTurnRate", 1, false, 100},
                                           SwingCase{"PartlyHeldKeepsTheHeading", 0.5f, false, 0},
                                           SwingCase{"NotHeldSwingsBackDown", 0, false, -100},
                                           SwingCase{"NotHeldOnWhiteWaterTurnsAlong", 0, true, -30}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- upside down

struct UpsideDownCase {
  const char* name;
  int steps;  // fixed steps of 0.02 s with the figure upside down
  int power;  // surferPower
  bool holdingA;
  bool wipeout;
};

class UpsideDownTest : public RideTest, public ::testing::WithParamInterface<UpsideDownCase> {};

// A player sees the figure tip over and lets go a reaction later: a quarter of a second upside down
// must not be a fall yet, a lasting one is.
TEST_P(UpsideDownTest, FallsOnlyAfterAPlayersReaction) {
  const UpsideDownCase& c = GetParam();
  Ride(RideOptions{});
  StandUp();
  pp->surferPower = c.power;
  pp->surferVel = Vec3(0.1f, 0, 0);
  InputManager::isPressedA = c.holdingA;
  for (int i = 0; i < c.steps && !pp->wipeout; ++i) {
    pp->surfer->transform.SetRotation(math::Euler(0, 90, 180));
    pp->TurnControll(pp->BoardUp());
  }
  EXPECT_EQ(pp->wipeout, c.wipeout);
  if (c.wipeout) EXPECT_STREQ(pp->wipeOutCause, "upsidedown");
}

INSTANTIATE_TEST_SUITE_P(
    Turns, UpsideDownTest,
    ::testing::Values(UpsideDownCase{"AQuarterSecondIsNoFall", 15, 3, false, false},
                      UpsideDownCase{"HalfASecondFalls", 25, 3, false, true},
                      UpsideDownCase{"PowerHoldsAStrongSurferLonger", 25, 5, true, false},
                      UpsideDownCase{"PowerHoldsNoLongerThanItsTime", 35, 5, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the stall

struct StallCase {
  const char* name;
  float releasedFor;   // s with B let go before it is pressed again
  int releasedState;   // stall state just before the new press
  int releasedSurfer;  // surfer state just before it
  int pressedState;    // stall state after it
};

class StallTest : public RideTest, public ::testing::WithParamInterface<StallCase> {};

TEST_P(StallTest, ReleaseAndPressAgain) {
  const StallCase& c = GetParam();
  Ride(RideOptions{});
  StandUp();
  wp->SetState(400);  // a standing barrel: the stall goes straight into holding
  pp->surferVel = Vec3(0.05f, 0, 0);
  InputManager::isPressedB = true;
  Steps(1);
  ASSERT_EQ(pp->waveState, 400);
  ASSERT_EQ(pp->stallState, PP::STALLSTATE_STAY);
  EXPECT_EQ(pp->surferState, PP::STATE_RIDE_STALL);
  EXPECT_TRUE(Anim()->GetBool("Barrel"));
  Steps(5);

  // Off the barrel: a stall started from scratch here would have to lift the nose first.
  wp->SetState(200);
  InputManager::isPressedB = false;
  Steps(1);
  EXPECT_EQ(pp->stallState, PP::STALLSTATE_RELEASE);
  EXPECT_FALSE(Anim()->GetBool("Stall"));
  EXPECT_FALSE(Anim()->GetBool("Barrel"));
  Seconds(c.releasedFor);
  EXPECT_EQ(pp->stallState, c.releasedState);
  EXPECT_EQ(pp->surferState, c.releasedSurfer);

  InputManager::isPressedB = true;
  Steps(1);
  EXPECT_EQ(pp->stallState, c.pressedState);
  EXPECT_EQ(pp->surferState, PP::STATE_RIDE_STALL);
  EXPECT_EQ(pp->stallWait, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Stall, StallTest,
    ::testing::Values(StallCase{"WithinHalfASecondHoldsAgain", 0.3f, PP::STALLSTATE_RELEASE,
                                PP::STATE_RIDE_STALL, PP::STALLSTATE_STAY},
                      StallCase{"AfterHalfASecondStartsAfresh", 0.6f, PP::STALLSTATE_NONE,
                                PP::STATE_RIDE_GRIP, PP::STALLSTATE_NOSEUP}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelpa::surfer_test
