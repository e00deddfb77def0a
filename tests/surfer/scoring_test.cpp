// The ride's end adjustments and the finished score: variety and best-rip bonuses, the tour cap,
// posting by game mode, and the 40-second rule of the heat clock.

#include <gtest/gtest.h>

#include "ride_fixture.h"

namespace kelpa::surfer_test {
namespace {

using PP = PlayerPhysic;

// One ride's end state and the total it must reach. Scores are whole hundredths of a point, so 139
// means 1.39.
struct AdjustCase {
  const char* name;
  bool wipeout;
  float tubeTime;
  int score;
  int airTimes;
  // A bit mask of the VARIETY_ kinds. Which bits are set matters: a tube alone is treated
  // differently from a tube with a cutback.
  int variety;
  int expected;
};

class EndAdjustTest : public ::testing::TestWithParam<AdjustCase> {};

TEST_P(EndAdjustTest, AdjustsBeforeTheFinish) {
  const AdjustCase& c = GetParam();
  // A bare surfer with no scene or engine, so the four values set below are the ride as far as
  // this test goes.
  PlayerPhysic pp;
  pp.tubeTime = c.tubeTime;
  pp.myScore = c.score;
  pp.airTimes = c.airTimes;
  pp.variety = c.variety;
  if (c.wipeout) {
    pp.WipeOutScoreAdjust();
  } else {
    pp.PullOutScoreAdjust();
  }
  EXPECT_EQ(pp.myScore, c.expected);
}

// Each aerial is worth 50 in a wipe-out: 20 + 2 * 50 = 120. A wipe-out whose sole kind is the tube
// keeps 139 * 0.8 = 111.2, cut to 111. One more kind beside the tube lifts that reduction.
INSTANTIATE_TEST_SUITE_P(
    Scoring, EndAdjustTest,
    ::testing::Values(AdjustCase{"PullOutInShortTube", false, 2.5f, 20, 0, 0, 22},
                      AdjustCase{"WipeOutInShortTube", true, 2.5f, 20, 0, 0, 21},
                      AdjustCase{"ShortTubeBonusOnlyForSmallRides", false, 2.5f, 100, 0, 0, 100},
                      AdjustCase{"AerialsPayInAWipeOut", true, 0, 20, 2, PP::VARIETY_AERIAL, 120},
                      AdjustCase{"AerialsDoNotPayInAPullOut", false, 0, 20, 2, PP::VARIETY_AERIAL, 20},
                      AdjustCase{"TubeOnlyWipeOutKeepsFourFifths", true, 0, 139, 0, PP::VARIETY_TUBE, 111},
                      AdjustCase{"TubeAndMoreKeepsAll", true, 0, 139, 0,
                                 PP::VARIETY_TUBE | PP::VARIETY_CUTBACK, 139}),
    [](const auto& info) { return std::string(info.param.name); });

// The finish, in a scene with the heat clock and the score board.
class SetMyScoreTest : public RideTest {
 protected:
  // The mode, and any practice count, must be set before Ride, because the scene's start reads
  // them. The default of 1800 s is far outside the last forty seconds.
  PlayerPhysic* RideIn(int mode, float timeLeft = 1800) {
    Global::GameMode = mode;
    RideOptions o;
    o.timer = true;
    o.scoreManager = true;
    Ride(o);
    // Set after Ride, which builds a new clock and runs its first frame. 41 s becomes 0 min and 41
    // s, 1800 s becomes 30 min and 0 s.
    timer->min = static_cast<int>(timeLeft) / 60;
    timer->sec = timeLeft - 60.0f * static_cast<float>(timer->min);
    // Without a take-off SetMyScore would post nothing.
    pp->takeoff = true;
    return pp;
  }
  // Values the big score display and the heat result display were sent.
  static std::vector<int> Sent(const MessageLog* log, const std::string& message) {
    std::vector<int> v;
    for (const auto& [name, value] : log->received) {
      if (name == message) v.push_back(value);
    }
    return v;
  }
};

TEST_F(SetMyScoreTest, VarietyPaysForTheFirstNineKindsOnly) {
  RideIn(Global::GAMEMODE_FREE);
  pp->variety = 4095;  // all twelve bits
  pp->SetMyScore();
  // Nine paid kinds at 30 each make 270; the top three bits add nothing.
  EXPECT_EQ(pp->myScore, 270);
  EXPECT_EQ(Sent(bigScore, "ShowBigScore"), std::vector<int>{270});
}

TEST_F(SetMyScoreTest, BestRipsAddAQuarterOfTheirSum) {
  RideIn(Global::GAMEMODE_FREE);
  pp->myScore = 100;
  pp->best3rip = {90, 70, 50};
  pp->SetMyScore();
  // The rips sum to 210, a quarter is 52.5, and 152.5 loses its fraction.
  EXPECT_EQ(pp->myScore, 152);
}

TEST_F(SetMyScoreTest, TourRideIsCappedAtTenAndGradedExcellent) {
  // With 30 s left the ride is posted at once instead of being held back.
  RideIn(Global::GAMEMODE_TOUR, 30);
  pp->myScore = 1250;
  pp->SetMyScore();
  EXPECT_EQ(pp->myScore, 1000);
  EXPECT_EQ(score->playerScore1st, 1000);
  EXPECT_EQ(Sent(heatResult, "SetHeatResult"), std::vector<int>{PP::RESULT_EXCELLENT});
}

TEST_F(SetMyScoreTest, ScoreAttackKeepsTheWholeRide) {
  RideIn(Global::GAMEMODE_SCORE);
  pp->myScore = 1250;
  pp->SetMyScore();
  EXPECT_EQ(pp->myScore, 1250);
  // Posted with half an hour left, so the forty-second wait does not hold here.
  EXPECT_EQ(score->playerScoreTotal, 1250);
  EXPECT_TRUE(Sent(heatResult, "SetHeatResult").empty());
}

TEST_F(SetMyScoreTest, TourRideWaitsUntilTheLastFortySeconds) {
  struct Case {
    float timeLeft;
    int posted, delayed;
  };
  // Forty seconds exactly already counts as the end. Either way the grade is shown at once; just
  // the posting waits.
  for (const Case c : {Case{41, 0, 700}, Case{40, 700, 0}}) {
    // A fresh scene for each case, so scores and messages of the one before cannot leak into the
    // exact comparisons.
    RideIn(Global::GAMEMODE_TOUR, c.timeLeft);
    pp->myScore = 700;
    pp->SetMyScore();
    EXPECT_EQ(score->playerScore1st, c.posted) << c.timeLeft << " s left";
    EXPECT_EQ(score->playerScoreDelay, c.delayed) << c.timeLeft << " s left";
    EXPECT_EQ(Sent(heatResult, "SetHeatResult"), std::vector<int>{PP::RESULT_GOOD});
  }
}

TEST_F(SetMyScoreTest, GoodGradeIsShownFromSixPoints) {
  for (const int ride : {599, 600}) {
    RideIn(Global::GAMEMODE_TOUR, 30);
    pp->myScore = ride;
    pp->SetMyScore();
    EXPECT_EQ(Sent(heatResult, "SetHeatResult").size(), ride >= 600 ? 1u : 0u) << ride;
  }
}

TEST_F(SetMyScoreTest, PracticeRideCountsDownAndPostsNothing) {
  Global::practice = 1;
  RideIn(Global::GAMEMODE_TOUR, 30);
  pp->myScore = 700;
  pp->SetMyScore();
  EXPECT_EQ(Global::practice, 0);
  EXPECT_EQ(score->playerScore1st, 0);
  // Neither posted nor held for later, though at 30 s left a counting ride would have been posted.
  EXPECT_EQ(score->playerScoreDelay, 0);
  EXPECT_EQ(Sent(heatResult, "SetHeatResult"), std::vector<int>{PP::RESULT_STARTNEXT});
  EXPECT_EQ(Sent(bigScore, "ShowBigScore"), std::vector<int>{700});
}

TEST_F(SetMyScoreTest, RecordingOnlyWritesTheScore) {
  RideIn(Global::GAMEMODE_REC);
  pp->myScore = 500;
  pp->SetMyScore();
  EXPECT_TRUE(Log::Contains("set meta data  score=500"));
  EXPECT_EQ(score->playerScoreTotal, 0);
}

TEST_F(SetMyScoreTest, NoTakeOffPostsNothingButTheComment) {
  RideIn(Global::GAMEMODE_SCORE);
  pp->takeoff = false;
  pp->myScore = 300;
  pp->variety = PP::VARIETY_CUTBACK;
  pp->SetMyScore();
  // The cutback's variety bonus is not added either.
  EXPECT_EQ(pp->myScore, 300);
  EXPECT_EQ(score->playerScoreTotal, 0);
  EXPECT_TRUE(bigScore->received.empty());
  EXPECT_EQ(Sent(boke, "StartBoke").size(), 1u);
}

TEST(ScoreGrade, FollowsTheTable) {
  struct Case {
    int score, grade;
  };
  // Each grade's lower bound is inclusive: 199 is still poor, 200 is fair.
  for (const Case c : {Case{199, PP::RESULT_POOR}, Case{200, PP::RESULT_FAIR}, Case{399, PP::RESULT_FAIR},
                       Case{400, PP::RESULT_AVERAGE}, Case{600, PP::RESULT_GOOD}, Case{799, PP::RESULT_GOOD},
                       Case{800, PP::RESULT_EXCELLENT}}) {
    EXPECT_EQ(PlayerPhysic::ScoreGrade(c.score), c.grade) << c.score;
  }
}

}  // namespace
}  // namespace kelpa::surfer_test
