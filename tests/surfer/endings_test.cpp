// The end of a ride: wipe-out damage and the released board, the waits after an ending, and the
// three ways WaveEnd goes on (nothing without a clock, the next wave, the heat's result).

#include <gtest/gtest.h>

#include "ride_fixture.h"

namespace kelpa::surfer_test {
namespace {

using PP = PlayerPhysic;

// brokeLastTime goes in and comes out: a fall that does damage from a cleared flag sets it, and a
// fall with it already set takes less or nothing and clears it again.
struct WipeDamageCase {
  const char* name;
  bool brokeLastTime;
  int waveState;
  float damage;
  bool brokeLastAfter;
};

class WipeOutDamageTest : public RideTest, public ::testing::WithParamInterface<WipeDamageCase> {};

TEST_P(WipeOutDamageTest, FallsInTheBreakingWaveDamageTheBoard) {
  const WipeDamageCase& c = GetParam();
  Global::brokeLastTime = c.brokeLastTime;
  RideOptions o;
  o.damageGauge = true;  // waveHeightMax 2.5, tubeLimitMax 0.8: the surfer at z 0 is inside
  Ride(o);
  // Set by hand after the scene is up, with no step before WipeOut, so the wave's own progress
  // cannot replace the state under test.
  pp->waveState = c.waveState;
  pp->WipeOut(false);
  EXPECT_NEAR(Global::boardDamage, c.damage, 1e-6f);
  EXPECT_EQ(Global::brokeLastTime, c.brokeLastAfter);
}

// In the barrel the damage is 0.05 * 2.5 = 0.125, or a flat 0.1 right after a heavy fall. At the
// lip it grows with the state: (250 - 100 - 25) * 0.0001 = 0.0125. States 100 and 501 lie outside
// the damaging range and leave the flag alone.
INSTANTIATE_TEST_SUITE_P(Endings, WipeOutDamageTest,
                         ::testing::Values(WipeDamageCase{"InTheBarrel", false, 350, 0.05f * 2.5f, true},
                                           WipeDamageCase{"InTheBarrelAgain", true, 350, 0.1f, false},
                                           WipeDamageCase{"LipAfterAHeavyOne", true, 250, 0, false},
                                           WipeDamageCase{"Lip", false, 250,
                                                          (250 - 100 + 50 * (2.5f - 3)) * 0.0001f, true},
                                           WipeDamageCase{"BeforeTheBreak", false, 100, 0, false},
                                           WipeDamageCase{"MellowWater", false, 501, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first ending wins: the second PullOut adds no log line, and the later WipeOut neither sets
// its flag nor logs.
TEST_F(RideTest, EndingsHappenOncePerRide) {
  Ride(RideOptions{});
  StandUp();
  pp->PullOut();
  pp->PullOut();
  pp->WipeOut(false);
  EXPECT_TRUE(pp->pullout);
  EXPECT_FALSE(pp->wipeout);
  EXPECT_EQ(Log::Count("PullOut"), 1);
  EXPECT_FALSE(Log::Contains("Wipe out"));
  EXPECT_FALSE(GameObject::Find("Line"));
  // Over the back with a tenth of the sideways speed.
  EXPECT_FLOAT_EQ(pp->surferVel.y, 0);
  EXPECT_LE(pp->surferVel.z, -0.05f);
}

TEST_F(RideTest, AfterAPullOutHeFloatsBehindTheWaveInsteadOfSinking) {
  Ride(RideOptions{});
  StandUp();
  pp->PullOut();
  // Past the back of the wave: no water under him for the rays to find.
  pp->surferPos = Vec3(20, 0.05f, -150);
  // The body is moved along with surferPos, so the script and the physics start from the same
  // place.
  pp->playerBody->MovePosition(pp->surferPos);
  // Sinking at 0.05 a step, he would end about 5 units down after 100 steps if nothing held him at
  // the surface.
  pp->surferVel = Vec3(0, -0.05f, -0.05f);
  float lowest = pp->surferPos.y;
  // Stepping singly catches a dip that a look at the final height alone would miss.
  for (int i = 0; i < 100; ++i) {  // the 2 s until the next wave, the body freed half way
    Steps(1);
    lowest = std::min(lowest, pp->surferPos.y);
  }
  EXPECT_GE(lowest, -0.01f);
  EXPECT_NEAR(pp->transform().Position().y, 0, 0.01f);
  // He drifts on away from the wave, slowing.
  EXPECT_LT(pp->surferPos.z, -150);
  // The speed points toward -z, so a greater value means a slower drift.
  EXPECT_GT(pp->surferVel.z, -0.05f);
}

TEST_F(RideTest, WipeOutLetsBoardAndRigGoAndTheFigureVanish) {
  Ride(RideOptions{});
  StandUp();
  // Both pointers are kept from before the fall, so the checks after it do not lean on the
  // surfer's own fields.
  GameObject* board = pp->surfboard;
  GameObject* rig = pp->rig;
  pp->surferVel = Vec3(0.2f, 0, 0);
  pp->WipeOut(false);
  EXPECT_EQ(pp->surfer, nullptr);
  EXPECT_EQ(board->transform.Parent(), nullptr);
  EXPECT_EQ(rig->transform.Parent(), nullptr);
  EXPECT_FALSE(board->GetComponent<Rigidbody>()->isKinematic);
  // The ride ran along x, so a speed along z shows that the board is pushed by its own heading and
  // not by surferVel's direction.
  EXPECT_NEAR(board->GetComponent<Rigidbody>()->velocity().z, 5, 1e-4f);  // along the nose
  Steps(1);
  EXPECT_FALSE(GameObject::FindWithTag("Surfer"));
  EXPECT_TRUE(rig->GetComponent<SphereCollider>()->enabled());
  // The rig's collider is still on one step after the fall and is switched off during this wait.
  Seconds(1.1f);
  EXPECT_TRUE(Log::Contains("waitforwaipeout rig=rig"));
  EXPECT_FALSE(rig->GetComponent<SphereCollider>()->enabled());
}

TEST_F(RideTest, BoardDamageOfOneBreaksTheBoard) {
  RideOptions o;
  o.damageGauge = true;
  Ride(o);
  StandUp();
  // 0.95 + 0.125 = 1.075 passes the limit; the damage then starts again from 0 instead of carrying
  // the excess over.
  Global::boardDamage = 0.95f;
  pp->waveState = 350;
  pp->WipeOut(false);  // 0.125 more: over 1
  EXPECT_FLOAT_EQ(Global::boardDamage, 0);
  EXPECT_TRUE(GameObject::Find("brokenboard"));
  // The stock's line once, not once from each of the two layers that break the board.
  EXPECT_EQ(Log::Count("boardDamage=0 boardLeft=" + std::to_string(Global::boardLeft) +
                       " freeLeft=" + std::to_string(Global::freeLeft)),
            1);
}

TEST_F(RideTest, WipeOutWithoutABoardStillEndsTheRide) {
  RideOptions o;
  // The clock is needed here: without one WaveEnd does nothing, and the fade could not prove that
  // the ride ended.
  o.timer = true;
  Ride(o);
  StandUp();
  GameObject::Destroy(pp->surfboard);
  // Cleared as well as destroyed, so that WipeOut meets a missing board and not a pointer to a
  // dead one.
  pp->surfboard = nullptr;
  pp->WipeOut(false);
  Seconds(2.2f);
  EXPECT_TRUE(Log::Contains("wait for wipeout"));
  EXPECT_TRUE(LevelLoadFade::Fading());
  EXPECT_EQ(Global::freerideRepeatNum, 1);
}

TEST_F(RideTest, WaveEndWithoutAClockDoesNothing) {
  Ride(RideOptions{});
  StandUp();
  pp->WipeOut(false);
  Seconds(2.2f);
  // Proves that the wait ran out, so the missing fade below comes from WaveEnd and not from
  // looking too early.
  EXPECT_TRUE(Log::Contains("wait for wipeout"));
  EXPECT_FALSE(LevelLoadFade::Fading());
  EXPECT_EQ(Global::freerideRepeatNum, 0);
}

TEST_F(RideTest, WaveEndWithTimeLeftLoadsTheNextWave) {
  RideOptions o;
  o.timer = true;  // free surf: the clock stands at 30:00
  Ride(o);
  StandUp();
  pp->PullOut();
  // The ending runs in two stages: within 1.1 s the body is handed to physics, and only in the
  // following second does the fade start.
  Seconds(1.1f);
  EXPECT_TRUE(Log::Contains("wait for pullout"));
  EXPECT_FALSE(pp->playerBody->isKinematic);
  EXPECT_FALSE(LevelLoadFade::Fading());
  Seconds(1);
  EXPECT_TRUE(LevelLoadFade::Fading());
  EXPECT_TRUE(Log::Contains("now=SurferRide past=SurferRide"));
  EXPECT_EQ(Global::freerideRepeatNum, 1);
}

struct ResultCase {
  const char* name;
  int mode;
  int boardLeft;
  float timeLeft;
  const char* hidden;  // banner part hidden once the banner shows; null: none
  const char* next;    // the scene the result fades to
};

class HeatResultTest : public RideTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(HeatResultTest, HeatEndShowsTheBannerAndMovesOn) {
  const ResultCase& c = GetParam();
  // The globals are set before Ride so that the scene starts with them; the clock and the score
  // exist only once it is built, so they are filled in afterwards.
  Global::GameMode = c.mode;
  Global::boardLeft = c.boardLeft;
  Global::roundNo = 1;
  RideOptions o;
  o.timer = true;
  o.scoreManager = true;
  Ride(o);
  // Splits seconds into the clock's two fields: 900 becomes 15 min and 0 s.
  timer->min = static_cast<int>(c.timeLeft) / 60;
  timer->sec = c.timeLeft - 60.0f * static_cast<float>(timer->min);
  score->playerScoreTotal = 1234;
  // Called directly, which skips the fall and its waits; the times below count from here.
  pp->WaveEnd();
  EXPECT_EQ(Global::freerideRepeatNum, 0);
  Seconds(1.1f);
  GameObject* banner = pp->WinLoseBG;
  if (c.mode != Global::GAMEMODE_REC) {
    EXPECT_TRUE(banner->activeSelf());
    for (const char* part : {"WIN", "LOSE"}) {
      // The null check comes first because comparing a std::string with a null pointer is
      // undefined.
      const bool hidden = c.hidden && std::string(part) == c.hidden;
      EXPECT_EQ(banner->transform.Find(part)->gameObject()->activeSelf(), !hidden) << part;
    }
    // The banner has to stand for a while: the next scene must not be requested yet.
    EXPECT_FALSE(Log::Contains(std::string("now=") + c.next));
    Seconds(3);
  } else {
    EXPECT_FALSE(banner->activeSelf());
  }
  EXPECT_TRUE(Log::Contains(std::string("now=") + c.next + " past=SurferRide"));
  Steps(1);
  EXPECT_FALSE(GameObject::FindWithTag("Timer"));
  if (c.mode == Global::GAMEMODE_SCORE) {
    EXPECT_EQ(winLabel->text, "1234 PTS.");
    EXPECT_EQ(score->hiscores[0], 1234);
  }
}

// A tour heat is lost with no board left even with 15 minutes on the clock, and won when time runs
// out with a board in hand. Recording skips the banner, so its scene change must come within the
// first 1.1 s.
INSTANTIATE_TEST_SUITE_P(
    Endings, HeatResultTest,
    ::testing::Values(
        ResultCase{"TourWithNoBoardLeftLoses", Global::GAMEMODE_TOUR, 0, 900, "WIN", "Result"},
        ResultCase{"TourWonHeatGoesToTheNextRound", Global::GAMEMODE_TOUR, 1, 0, "LOSE", "Round"},
        ResultCase{"ScoreAttackShowsTheTotal", Global::GAMEMODE_SCORE, 0, 0, "LOSE", "ScoreRank2"},
        ResultCase{"RecordingGoesBackToTheSpots", Global::GAMEMODE_REC, 0, 1800, nullptr, "AreaSelect"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelpa::surfer_test
