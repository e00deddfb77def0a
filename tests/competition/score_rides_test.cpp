/*
 * Checks the scoring rules behind the boards: which rides count, when the opponent rides and how
 * well, the stored five best for a spot, and who wins the heat. The text functions are called
 * without a scene, while the other tests go through a ScoreManager from StartRide and set its
 * state back between cases, because it keeps scores. Scores are hundredths of a point. Heat
 * minutes count down, so a smaller nextOpponentScoreTime means a later ride. Random results are
 * drawn often enough for the rarest value to turn up, and then their ends or the whole set are
 * compared.
 */
#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "competition/score_fixture.h"
#include "platform/core/random.h"

namespace kelpa::test {
namespace {

// The hundredths are padded to two digits, so 5 reads 0.05 and not 0.5.
TEST(ScoreText, ShowsHundredthsAsPoints) {
  struct Case {
    int score;
    const char* text;
  } cases[] = {{0, "0.00"}, {5, "0.05"}, {99, "0.99"}, {856, "8.56"}, {1000, "10.00"}, {1834, "18.34"}};
  for (const Case& c : cases) EXPECT_EQ(ScoreManager::ConvScoreToString(c.score), c.text) << c.score;
}

// The ride needed is the leader's total less the trailing best, plus 1. 1800 - 801 + 1 = 1000 can
// still be done in one ride; with a best of 800 it would take 1001, above the maximum, so the text
// asks for the whole total plus 1, 18.01.
TEST(ScoreText, NeedsOneRideOrACombination) {
  struct Case {
    int leaderTotal, trailingBest;
    const char* text;
  } cases[] = {
      {1500, 800, "NEEDS 7.01"},  // a 7.01 in place of the second-best beats 15.00
      {500, 0, "NEEDS 5.01"},     {1800, 801, "NEEDS 10.00"},  // a perfect ride still does it
      {1800, 800, "COMB. 18.01"},  // no single ride does: two new rides beating the total
      {1834, 0, "COMB. 18.35"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScoreManager::NeedsText(c.leaderTotal, c.trailingBest), c.text)
        << c.leaderTotal << " " << c.trailingBest;
  }
}

class ScoreRides : public ScoreTest {};

// A ride must be strictly higher than the second-best to count; a new best pushes the old one down
// to second. The same rides are fed to both sides, which must follow the same rule.
TEST_F(ScoreRides, EachSideKeepsItsTwoBestRides) {
  struct Case {
    std::vector<int> rides;
    int best, second;
  } cases[] = {
      {{500}, 500, 0},
      {{500, 700}, 700, 500},
      {{700, 500, 400}, 700, 500},  // below the second-best: not counted
      {{700, 500, 500}, 700, 500},  // equal to it: not counted either
      {{700, 700}, 700, 700},
      {{300, 500, 900}, 900, 500},
      {{-20}, 0, 0},  // a negative generated ride never counts
  };
  ScoreManager* score = StartRide();
  for (const Case& c : cases) {
    score->ResetScore();
    for (int r : c.rides) score->SetPlayerScore(r);
    EXPECT_EQ(score->playerScore1st, c.best);
    EXPECT_EQ(score->playerScore2nd, c.second);
    EXPECT_EQ(score->playerScoreTotal, c.best + c.second);

    score->ResetScore();
    score->nextOpponentScoreTime = 10000;  // far from the end of the schedule
    for (int r : c.rides) score->SetOpponentScore(r);
    // The opponent's totals change at once, even where the redraw of the board waits for the
    // panels to slide out.
    EXPECT_EQ(score->opponentScore1st, c.best);
    EXPECT_EQ(score->opponentScore2nd, c.second);
    EXPECT_EQ(score->opponentScoreTotal, c.best + c.second);
  }
}

TEST_F(ScoreRides, RideThatDoesNotCountLeavesBoardAndScheduleAlone) {
  ScoreManager* score = StartRide();
  score->SetPlayerScore(800);
  score->SetPlayerScore(600);
  score->nextOpponentScoreTime = 20;
  score->SetOpponentScore(700);
  score->SetOpponentScore(650);
  // All movement must be over before the panel's position is noted, or a slide still under way
  // would look like a reaction to the later rides.
  RunSeconds(5);
  const int schedule = score->nextOpponentScoreTime;
  // A redraw would overwrite this text, so finding it afterwards proves that the board was left
  // alone.
  GameObject::Find("ScoreBoardPlayer/Score2nd")->GetComponent<UILabel>()->text = "mark";
  GameObject::Find("ScoreBoardOpponent/Score2nd")->GetComponent<UILabel>()->text = "mark";
  const Vec3 panel = Pos("ScoreBoardPlayer/DiffBG");
  // The counted rides above moved the panels, so their log lines must not reach the last check.
  Log::ClearCaptured();

  // 600 only equals the player's second-best, and 500 is below the opponent's 650, so neither ride
  // counts.
  score->SetPlayerScore(600);
  score->SetOpponentScore(500);
  RunSeconds(3);
  EXPECT_EQ(Text("ScoreBoardPlayer/Score2nd"), "mark");
  EXPECT_EQ(Text("ScoreBoardOpponent/Score2nd"), "mark");
  EXPECT_EQ(Pos("ScoreBoardPlayer/DiffBG"), panel);
  EXPECT_EQ(score->nextOpponentScoreTime, schedule);
  EXPECT_FALSE(Log::Contains("HideDiffBG"));
}

TEST_F(ScoreRides, OpponentsFirstRideComesAtMinute22To26) {
  ScoreManager* score = StartRide();
  std::set<int> seen;
  // ResetScore draws the first minute anew each time; 400 draws leave practically no chance of
  // missing one of five values.
  for (int i = 0; i < 400; ++i) {
    score->ResetScore();
    seen.insert(score->nextOpponentScoreTime);
  }
  EXPECT_EQ(seen, (std::set<int>{22, 23, 24, 25, 26}));
}

// In these rows the upper bound is 13 less the round, so Pipeline in round 2 draws steps from 5 to
// 10, while Snapper in round 3 has the single step 9.
TEST_F(ScoreRides, ScheduleStepsShrinkWithSpotAndRound) {
  struct Case {
    int spot, round;
    int lo, hi;  // step drawn from lo to hi - 1
  } cases[] = {
      {Global::SPOT_SNAPPER, 0, 9, 13},
      {Global::SPOT_SNAPPER, 3, 9, 10},
      {Global::SPOT_PORTUGAL, 0, 3, 13},
      {Global::SPOT_PIPELINE, 2, 5, 11},
  };
  ScoreManager* score = StartRide();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "spot " << c.spot << " round " << c.round);
    Global::spotNo = c.spot;
    Global::roundNo = c.round;
    std::set<int> steps;
    score->ResetScore();
    for (int i = 1; i <= 400; ++i) {
      // Put back to 1000 before each ride, so the schedule stays far from zero and the difference
      // afterwards is exactly one step.
      score->nextOpponentScoreTime = 1000;
      score->SetOpponentScore(i);  // each ride beats the last, so each counts
      steps.insert(1000 - score->nextOpponentScoreTime);
    }
    EXPECT_EQ(*steps.begin(), c.lo);
    EXPECT_EQ(*steps.rbegin(), c.hi - 1);
    // As many different steps as the range is wide means that none inside it is left out.
    EXPECT_EQ(static_cast<int>(steps.size()), c.hi - c.lo);
  }
}

TEST_F(ScoreRides, ScheduleEndsOnceItReachesZero) {
  struct Case {
    int before;
    int after;
  } cases[] = {
      {5, ScoreManager::kNoMoreRides},  // any step of 9 or more at Snapper in round 1 passes zero
      {0, ScoreManager::kNoMoreRides},  // at zero the opponent is done whatever the draw
      {-3, ScoreManager::kNoMoreRides},
      {ScoreManager::kNoMoreRides, ScoreManager::kNoMoreRides},
  };
  ScoreManager* score = StartRide();
  int ride = 0;
  for (const Case& c : cases) {
    score->nextOpponentScoreTime = c.before;
    // Each ride beats the one before, 10, 20, 30 and 40, because a ride that does not count would
    // leave the schedule untouched.
    score->SetOpponentScore(++ride * 10);
    EXPECT_EQ(score->nextOpponentScoreTime, c.after) << c.before;
  }
}

TEST_F(ScoreRides, OpponentRidesScoreAroundTheAverageWithinTheirBounds) {
  struct Case {
    int spot, round, minute, years, avg;
    int lo, hi;  // both included
  } cases[] = {
      // avg + R[20 s - 10 min - 250, 40 round): early in a round-of-16 heat at Snapper (not the first season)
      {Global::SPOT_SNAPPER, 0, 30, 1, 700, 700 - 550, 699},
      // Peniche counts as spot 3; the final late in the heat
      {Global::SPOT_PORTUGAL, 3, 0, 1, 700, 700 + 60 - 250, 700 + 119},
      {Global::SPOT_PIPELINE, 1, 10, 2, 600, 600 + 80 - 100 - 250, 600 + 39},
      // First season at Snapper: 0.50 off up to 8.00, 1.00 off above
      {Global::SPOT_SNAPPER, 0, 0, 0, 900, 900 - 250 - 50, 899 - 100},
  };
  // The opponent's average comes from the roster, so it must exist before any ride is made.
  MakeRoster();
  ScoreManager* score = StartRide();
  SurfersManager* roster = SurfersManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "spot " << c.spot << " round " << c.round << " minute " << c.minute);
    Global::spotNo = c.spot;
    Global::roundNo = c.round;
    // Zero is the first season. For the last row the draw runs from 650 to 899: the lowest loses
    // 50 and gives 600, the highest is above 800, loses 100 and gives 799.
    Global::years = c.years;
    Timer::Instance()->min = c.minute;
    roster->opponentData()->avgScore = c.avg;
    int lo = INT_MAX, hi = INT_MIN;
    for (int i = 0; i < 5000; ++i) {
      const int s = score->MakeOpponentScore();
      lo = std::min(lo, s);
      hi = std::max(hi, s);
    }
    // Both ends must really be drawn. For the Pipeline row they are 600 + 80 - 100 - 250 = 330 and
    // 600 + 40 - 1 = 639, since the upper bound of the draw is excluded.
    EXPECT_EQ(lo, c.lo);
    EXPECT_EQ(hi, c.hi);
  }
}

TEST_F(ScoreRides, PerfectOpponentRideRepeatsAsNineNinetyOneToNinetyEight) {
  MakeRoster();
  ScoreManager* score = StartRide();
  SurfersManager::Instance()->opponentData()->avgScore = 2000;  // every draw reaches 10.00
  // Past the first season, whose deduction would otherwise be able to lower the draws.
  Global::years = 1;

  std::set<int> first;
  for (int i = 0; i < 50; ++i) first.insert(score->MakeOpponentScore());
  EXPECT_EQ(first, (std::set<int>{1000}));

  score->nextOpponentScoreTime = 1000;
  // From here on the opponent's best is 1000, and another perfect draw is replaced by one of eight
  // values; 999 is not among them.
  score->SetOpponentScore(1000);
  std::set<int> again;
  for (int i = 0; i < 400; ++i) again.insert(score->MakeOpponentScore());
  EXPECT_EQ(again, (std::set<int>{991, 992, 993, 994, 995, 996, 997, 998}));
}

// The place returned is the last among the five kept that equals the new score. 800 joins the
// stored 800 at place 1 and gets 2; with a second 500 only one fits, so it gets 4; 400 is not kept
// and gets 5, one past the list.
TEST_F(ScoreRides, FiveBestPerSpotKeepTheLastEqualPlace) {
  struct Case {
    int newScore;
    int place;
    std::vector<int> after;
  } cases[] = {
      {750, 2, {900, 800, 750, 700, 600}},
      {800, 2, {900, 800, 800, 700, 600}},  // equal to a stored one: the later of the equal places
      {1000, 0, {1000, 900, 800, 700, 600}},
      {500, 4, {900, 800, 700, 600, 500}},  // equal to the last
      {400, 5, {900, 800, 700, 600, 500}},  // below all five: unchanged
  };
  Global::GameMode = Global::GAMEMODE_SCORE;
  Global::spotNo = Global::SPOT_TRESTLES;
  ScoreManager* score = StartRide();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newScore);
    const std::vector<int> stored = {900, 800, 700, 600, 500};
    // Written anew for each case, so that the result builds on these five and not on the list the
    // previous case left.
    Prefs::SetIntArray("hiscores3", stored);
    score->ResetScore();
    EXPECT_EQ(score->SetNewScore(c.newScore), c.place);
    EXPECT_EQ(score->localRank, c.place);
    EXPECT_EQ(std::vector<int>(score->hiscores.begin(), score->hiscores.end()), c.after);
    EXPECT_EQ(score->GetRankedScore(0), c.after[0]);

    Prefs::Reset();  // what the next run reads from the file
    EXPECT_EQ(Prefs::GetIntArray("hiscores3", 0, 5), c.after);
    // The list of another spot must stay at its default of zeros.
    EXPECT_EQ(Prefs::GetIntArray("hiscores0", 0, 5), std::vector<int>(5, 0));
  }
}

TEST_F(ScoreRides, ScoreAttackSumsEveryRide) {
  Global::GameMode = Global::GAMEMODE_SCORE;
  ScoreManager* score = StartRide();
  EXPECT_EQ(Text("ScoreBoard/TotalScore"), "0 PTS.");
  // Unlike in a heat, no ride is dropped: 856 + 120 + 1404 = 2380.
  for (int ride : {856, 120, 1404}) score->SetScoreAttack(ride);
  EXPECT_EQ(score->playerScoreTotal, 2380);
  EXPECT_EQ(Text("ScoreBoard/TotalScore"), "2380 PTS.");
}

// The first two rows have the same scores and differ only in the boards left, which turns the win
// into a loss. The last row shows that one board is enough.
TEST_F(ScoreRides, HeatIsLostWithoutABoardWhateverTheScores) {
  struct Case {
    int boardLeft;
    int player, opponent;
    bool win;
  } cases[] = {{0, 900, 100, false}, {2, 900, 100, true}, {2, 100, 900, false}, {1, 900, 100, true}};
  ScoreManager* score = StartRide();
  for (const Case& c : cases) {
    score->ResetScore();
    Global::boardLeft = c.boardLeft;
    score->SetPlayerScore(c.player);
    score->SetOpponentScore(c.opponent);
    RunSeconds(1.1);  // the opponent's ride reaches the board once the panels are out
    EXPECT_EQ(score->GetPlayerWin(), c.win) << c.boardLeft << " " << c.player << " " << c.opponent;
  }
}

// The defaults describe a ride that is due, at minute 20 with 22 scheduled, and each row changes
// only what it names. A waiting player ride holds the opponent back only while the player is
// paddling; either condition alone does not.
TEST_F(ScoreRides, OpponentRidesOnlyWhenScheduledAndThePlayerIsFree) {
  struct Case {
    const char* name;
    int mode = Global::GAMEMODE_TOUR;
    bool ending = false, paddling = false;
    int delay = 0, minute = 20, scheduled = 22;
    float sec = 30;
    bool due = true;
  } cases[] = {
      {.name = "due"},
      {.name = "at the scheduled minute", .minute = 22},
      {.name = "before it", .minute = 23, .due = false},
      {.name = "score attack", .mode = Global::GAMEMODE_SCORE, .due = false},
      {.name = "player wipes out or pulls out", .ending = true, .due = false},
      {.name = "paddling with a ride to show", .paddling = true, .delay = 700, .due = false},
      {.name = "paddling, nothing to show", .paddling = true},
      {.name = "ride to show, not paddling", .delay = 700},
      {.name = "last 50 heat seconds", .minute = 0, .sec = 50, .due = false},
      {.name = "just before them", .minute = 0, .sec = 51},
      {.name = "opponent done", .scheduled = ScoreManager::kNoMoreRides, .due = false},
  };
  ScoreManager* score = StartRide();
  Timer* timer = Timer::Instance();
  for (const Case& c : cases) {
    // Changed after StartRide, so the mode has to be read at each call and not remembered from the
    // start.
    Global::GameMode = c.mode;
    score->playerScoreDelay = c.delay;
    score->nextOpponentScoreTime = c.scheduled;
    timer->min = c.minute;
    timer->sec = c.sec;
    EXPECT_EQ(score->OpponentRideDue(c.ending, c.paddling), c.due) << c.name;
  }
}

}  // namespace
}  // namespace kelpa::test
