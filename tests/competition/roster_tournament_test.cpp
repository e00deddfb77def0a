// The draw, the opponent, computer rides, and resolving the heats of a tour stop.

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "competition/roster_fixture.h"
#include "competition/score_manager.h"

namespace kelpa::test {
namespace {

// An average this high makes every computer ride a capped 1000, so every computer heat is a tie.
constexpr int kAlwaysTopAvg = 1200;

// Each test starts with surfer 9 as the player and a bracket already drawn. The bracket holds
// surfer indices, and the places 2j and 2j + 1 form heat j.
class TournamentTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    manager = MakeShippedManager();
    // The player has to be set before the draw, because InitTournament also works out the opponent
    // from the player's place.
    manager->setPlayer(kPlayer);
    manager->InitTournament();
  }

  // Position of a surfer index in the bracket's first `places` positions; -1 when absent.
  int PositionOf(int index, int places = SurfersManager::kSurferCount) const {
    for (int p = 0; p < places; ++p) {
      if (manager->tournament[p] == index) return p;
    }
    return -1;
  }

  // How many surfers hold each points total.
  std::map<int, int> PointsHistogram() const {
    std::map<int, int> h;
    for (const Surfers& s : manager->data) ++h[s.points];
    return h;
  }

  static constexpr int kPlayer = 9;
  SurfersManager* manager = nullptr;
};

TEST_F(TournamentTest, DrawOrdersByFreshKeysAndTheSaveWritesItsRoster) {
  // Keys run from highest to lowest, and equal neighbours are allowed.
  for (size_t i = 1; i < manager->data.size(); ++i) {
    EXPECT_GE(manager->data[i - 1].rndIndex, manager->data[i].rndIndex);
  }
  for (int i = 0; i < SurfersManager::kSurferCount; ++i)
    EXPECT_EQ(manager->tournament[i], manager->data[i].index);
  const int p = PositionOf(kPlayer);
  // Flipping the lowest bit gives the other place of the same heat: 6 becomes 7 and 7 becomes 6.
  EXPECT_EQ(manager->opponentIndex, manager->tournament[p ^ 1]);
  EXPECT_EQ(manager->opponentData()->index, manager->opponentIndex);
  EXPECT_EQ(manager->playerData()->index, kPlayer);
  EXPECT_TRUE(Log::Contains("player pos=" + std::to_string(p)));

  // The draw alone writes nothing: the slot's two files are written together by the save.
  EXPECT_FALSE(ReadBytes(StorageFile("/surfers_data0")));
  ASSERT_TRUE(manager->SavePlayData());
  const auto saved = ReadBytes(StorageFile("/surfers_data0"));
  ASSERT_TRUE(saved);
  const auto json = nlohmann::ordered_json::parse(*saved);
  ASSERT_EQ(json.size(), 16u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(json[i]["index"], manager->data[i].index);

  // Set by hand so that the check after the second draw shows that InitTournament clears it.
  Global::brokeLastTime = true;
  manager->InitTournament();
  EXPECT_FALSE(Global::brokeLastTime);
}

TEST_F(TournamentTest, OpponentIsTheOtherSideOfThePlayersHeat) {
  const std::pair<int, int> cases[] = {{0, 1}, {1, 0}, {7, 6}, {14, 15}, {15, 14}};
  for (const auto& [playerPos, opponentPos] : cases) {
    SCOPED_TRACE(playerPos);
    // The fillers 100 to 115 cannot collide with index 9, and each one tells its own place: with
    // the player at 7 the opponent must be 106.
    for (int i = 0; i < 16; ++i) manager->tournament[i] = 100 + i;
    manager->tournament[playerPos] = kPlayer;
    // The draw in SetUp and the earlier cases log the same kind of lines, which could satisfy the
    // checks below.
    Log::ClearCaptured();
    manager->SetOpponent();
    EXPECT_EQ(manager->opponentIndex, 100 + opponentPos);
    EXPECT_TRUE(Log::Contains("tournament[0]=" + std::to_string(manager->tournament[0]) + " playerIndex=9"));
    EXPECT_TRUE(Log::Contains("player pos=" + std::to_string(playerPos)));
  }
}

// The expected shares fit equally likely draws from the average less 100 up to 1049, capped at
// 1000. At 1000 that is 150 values, 50 of them at the cap; at 500 it is 650 values, again with 50
// at the cap.
TEST_F(TournamentTest, ComputerRidesSpreadFromAHundredBelowTheAverageAndStopAtTen) {
  struct Case {
    int avg;
    int low;
    double topShare;  // share of rides capped at 1000
  } cases[] = {{1000, 900, 50.0 / 150}, {500, 400, 50.0 / 650}, {kAlwaysTopAvg, 1000, 1.0}};
  // Enough draws to tell 50 in 150 from 51 in 151 (an upper bound wrongly included).
  constexpr int kDraws = 300000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.avg);
    manager->GetTournamentData(0).avgScore = c.avg;
    // Both start far outside the possible rides, so the first draw replaces them.
    int lo = 100000, hi = -100000, top = 0;
    for (int i = 0; i < kDraws; ++i) {
      const int ride = manager->CalcScore(0);
      lo = std::min(lo, ride);
      hi = std::max(hi, ride);
      top += ride == 1000;
    }
    EXPECT_EQ(lo, c.low);
    EXPECT_EQ(hi, 1000);
    // 51 in 151 is about 0.3377, which is 0.0044 away from 0.3333, so a tolerance of 0.002 tells
    // the two apart.
    EXPECT_NEAR(static_cast<double>(top) / kDraws, c.topShare, 0.002);
  }
}

// One lost heat settles all the remaining rounds: 8 surfers go out first, then 4, 2 and the
// runner-up, which with the winner makes 16.
TEST_F(TournamentTest, LossInTheRoundOf16DecidesTheWholeStop) {
  for (int spot = 0; spot < Global::SPOT_COUNT; ++spot) {
    SCOPED_TRACE(spot);
    Global::spotNo = spot;
    Global::roundNo = 0;
    // The histograms below count totals, so what the previous spot's pass gave out must be gone
    // before the next one.
    manager->InitTourPoints();
    manager->InitTournament();

    manager->AdvanceTournament(false);

    EXPECT_EQ(Global::roundNo, 0);  // the round the player lost in
    EXPECT_EQ(manager->playerData()->points, 4000);
    EXPECT_EQ(PointsHistogram(),
              (std::map<int, int>{{4000, 8}, {5200, 4}, {6500, 2}, {8000, 1}, {10000, 1}}));
    const auto& award = SurfersManager::award[spot];
    std::map<int, int> earnings;
    for (const Surfers& s : manager->data) ++earnings[s.earnings];
    std::map<int, int> expected;
    // Pairs of award index and number of surfers; index 4 is the event winner. Counts are added,
    // not assigned, so that two equal prizes would share one entry.
    for (auto [round, count] : {std::pair{0, 8}, {1, 4}, {2, 2}, {3, 1}, {4, 1}})
      expected[award[round]] += count;
    EXPECT_EQ(earnings, expected);
    EXPECT_EQ(manager->GetTournamentData(0).points, 10000);  // the event winner
  }
}

TEST_F(TournamentTest, WinningEachHeatAdvancesOneRoundAndTheFinalCreditsThePlayer) {
  Global::spotNo = Global::SPOT_PIPELINE;
  for (int round = 0; round < SurfersManager::kRoundCount; ++round) {
    SCOPED_TRACE(round);
    manager->AdvanceTournament(true);
    EXPECT_EQ(Global::roundNo, round + 1);
    // The winners move to the front of the bracket: 8, 4, 2 and then 1 place stay in play after
    // rounds 0 to 3.
    const int places = 8 >> round;
    const int p = PositionOf(kPlayer, places);
    ASSERT_GE(p, 0);
    // After the final only place 0 is left, so there is no next opponent to compare.
    if (round < 3) {
      EXPECT_EQ(manager->opponentIndex, manager->tournament[p ^ 1]);  // the next opponent
    }
  }
  EXPECT_EQ(manager->tournament[0], kPlayer);
  EXPECT_EQ(manager->playerData()->points, 10000);
  EXPECT_EQ(manager->playerData()->earnings, 30000);
  EXPECT_EQ(PointsHistogram(), (std::map<int, int>{{4000, 8}, {5200, 4}, {6500, 2}, {8000, 1}, {10000, 1}}));
}

TEST_F(TournamentTest, TiedComputerHeatsGoToTheOddPosition) {
  for (Surfers& s : manager->data) s.avgScore = kAlwaysTopAvg;
  // A copy, because advancing overwrites the front of the bracket with the winners.
  const auto before = manager->tournament;
  manager->AdvanceTournament(true);
  for (int j = 0; j < 8; ++j) {
    // The player's heat follows the argument and not the rides, so the tie rule does not apply to
    // it.
    if (before[2 * j] == kPlayer || before[2 * j + 1] == kPlayer) {
      EXPECT_EQ(manager->tournament[j], kPlayer);
    } else {
      EXPECT_EQ(manager->tournament[j], before[2 * j + 1]) << "heat " << j;
      // The bracket gives a surfer index, while data is addressed by place, hence FindIndex.
      EXPECT_EQ(manager->data[manager->FindIndex(before[2 * j])].points, 4000);
    }
  }
}

TEST_F(TournamentTest, HeatIsLostWithNoBoardLeftWhateverTheScores) {
  GameObject* obj = GameObject::Create("ScoreManager");
  obj->tag = ScoreManager::kClassName;
  ScoreManager* score = obj->AddComponent<ScoreManager>();
  // Without an argument AdvanceTournament takes the result from the score manager. The player
  // leads in both halves, so only the boards left can change the outcome.
  score->playerWin = true;

  Global::boardLeft = 0;
  manager->AdvanceTournament();
  EXPECT_EQ(Global::roundNo, 0);
  EXPECT_EQ(manager->playerData()->points, 4000);

  // The loss settled the whole stop and gave out points, so the totals and the bracket start over.
  manager->InitTourPoints();
  manager->InitTournament();
  Global::boardLeft = 1;
  manager->AdvanceTournament();
  EXPECT_EQ(Global::roundNo, 1);
  // Points come with elimination or with the title; a surfer still in the event has none yet.
  EXPECT_EQ(manager->playerData()->points, 0);
}

TEST_F(TournamentTest, RankingSortsByPointsHighestFirst) {
  manager->AdvanceTournament(false);
  manager->SortByPoints();
  for (size_t i = 1; i < manager->data.size(); ++i) {
    EXPECT_GE(manager->data[i - 1].points, manager->data[i].points);
  }
  // An unknown index gives the roster size, one past the last place, so the result must be checked
  // before it is used on data.
  EXPECT_EQ(manager->FindIndex(-1), 16);
}

}  // namespace
}  // namespace kelpa::test
