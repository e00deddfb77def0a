/*
 * Checks what the heat boards show while scores change: their texts, the slide of the difference
 * panels, the swap that puts the leader on top, and which board a game mode uses. Tests load the
 * ride scene, start the board with Restart, enter scores in hundredths of a point and then let
 * time run, since the moves are spread over frames. A reload builds new boards and labels while
 * the same ScoreManager lives on, so objects are looked up by path at each check. Globals such as
 * mode, spot and round have to be set before Restart, which lays out the board from them.
 */
#include <string>

#include "competition/score_fixture.h"

namespace kelpa::test {
namespace {

class ScoreBoard : public ScoreTest {
 protected:
  // The position is local to the board, so swapping the boards leaves it unchanged. A missing
  // panel gives -99999, which matches neither the shown nor the hidden place.
  static float PanelX(const char* side) { return Pos(std::string(side) + "/DiffBG").x; }
  static float BoardY(const char* side) { return Pos(side).y; }
};

TEST_F(ScoreBoard, PanelsSlideInTwoSecondsAfterTheRideStarts) {
  ScoreManager* score = StartRide();
  // 0 against 0: out of view at once, in after 2 s with the texts they hold.
  EXPECT_FALSE(score->diffHide);
  // Hidden means moved left by the panel's width: 150 - 200 = -50.
  EXPECT_FLOAT_EQ(PanelX("ScoreBoardPlayer"), kHiddenX);
  EXPECT_FLOAT_EQ(PanelX("ScoreBoardOpponent"), kHiddenX);
  // Just short of the 2 s wait; the next step ends at 3.1 s, when the slide is over too.
  RunSeconds(1.9);
  EXPECT_FLOAT_EQ(PanelX("ScoreBoardPlayer"), kHiddenX);
  RunSeconds(1.2);
  EXPECT_FLOAT_EQ(PanelX("ScoreBoardPlayer"), kDiffX);
  EXPECT_FLOAT_EQ(PanelX("ScoreBoardOpponent"), kDiffX);
  // At 0 against 0 no difference is written, so the scene's own text remains.
  EXPECT_EQ(Text("ScoreBoardPlayer/DiffBG/ScoreDiff"), "(scene)");
  EXPECT_EQ(Text("ScoreBoardPlayer/ScoreTotal"), "0.00");
  EXPECT_TRUE(Log::Contains("ShowDiffBG diffHide=True"));
}

TEST_F(ScoreBoard, PanelsWithNothingToSayStayOutUntilSomeoneLeads) {
  // The game's scene leaves the difference texts empty: at 0 against 0 no empty pill slides in.
  LoadScoreRide();
  // The texts must be emptied between the load and Restart, which is why StartRide is not used
  // here.
  for (const char* side : {"ScoreBoardPlayer", "ScoreBoardOpponent"}) {
    GameObject::Find(std::string(side) + "/DiffBG/ScoreDiff")->GetComponent<UILabel>()->text = "";
  }
  ScoreManager* score = ScoreManager::Instance();
  score->Restart();
  // Panels holding a text would be in by 3.1 s, so 4 s shows that these were kept out and are not
  // merely late.
  RunSeconds(4);
  EXPECT_FLOAT_EQ(PanelX("ScoreBoardPlayer"), kHiddenX);
  EXPECT_FLOAT_EQ(PanelX("ScoreBoardOpponent"), kHiddenX);
  EXPECT_TRUE(score->diffHide);
  score->SetPlayerScore(650);
  RunSeconds(3.1);
  EXPECT_FLOAT_EQ(PanelX("ScoreBoardPlayer"), kDiffX);
  EXPECT_FLOAT_EQ(PanelX("ScoreBoardOpponent"), kDiffX);
  EXPECT_EQ(Text("ScoreBoardPlayer/DiffBG/ScoreDiff"), "WIN BY 6.50");
}

TEST_F(ScoreBoard, LeaderChangeSwapsTheBoardsAndTellsWhatIsNeeded) {
  ScoreManager* score = StartRide();
  RunSeconds(4);

  score->SetPlayerScore(650);  // player leads as at the start: no swap
  EXPECT_EQ(Text("ScoreBoardPlayer/DiffBG/ScoreDiff"), "WIN BY 6.50");
  // The trailing side must beat the lead by one hundredth: 650 - 0 + 1 = 651.
  EXPECT_EQ(Text("ScoreBoardOpponent/DiffBG/ScoreDiff"), "NEEDS 6.51");
  EXPECT_FLOAT_EQ(PanelX("ScoreBoardPlayer"), kHiddenX);
  RunSeconds(3.1);
  EXPECT_FLOAT_EQ(PanelX("ScoreBoardPlayer"), kDiffX);
  EXPECT_FLOAT_EQ(BoardY("ScoreBoardPlayer"), kPlayerBoardY);

  score->nextOpponentScoreTime = 20;
  score->SetOpponentScore(900);
  // The board is redrawn once the panels have slid out (1 s).
  RunSeconds(0.5);
  EXPECT_EQ(Text("ScoreBoardOpponent/ScoreTotal"), "0.00");
  RunSeconds(0.6);
  EXPECT_EQ(Text("ScoreBoardOpponent/ScoreTotal"), "9.00");
  EXPECT_EQ(Text("ScoreBoardOpponent/DiffBG/ScoreDiff"), "WIN BY 2.50");
  EXPECT_EQ(Text("ScoreBoardPlayer/DiffBG/ScoreDiff"), "NEEDS 2.51");  // 6.50 + 2.51 beats 9.00
  EXPECT_FALSE(score->playerWin);
  // The boards change places over 1 s and the panels come back 3 s after the redraw.
  RunSeconds(1.1);
  // 2.2 s after the score: 1 s for the panels to leave and 1 s for the swap have passed, but the
  // panels are not due back yet.
  EXPECT_FLOAT_EQ(BoardY("ScoreBoardPlayer"), kOpponentBoardY);
  EXPECT_FLOAT_EQ(BoardY("ScoreBoardOpponent"), kPlayerBoardY);
  EXPECT_FLOAT_EQ(PanelX("ScoreBoardOpponent"), kHiddenX);
  // Now 5.2 s after the score, past the redraw at 1 s, the wait of 3 s and the slide in.
  RunSeconds(3);
  EXPECT_FLOAT_EQ(PanelX("ScoreBoardOpponent"), kDiffX);
  EXPECT_TRUE(Log::Contains("HideDiffBG diffHide=False"));
}

TEST_F(ScoreBoard, TieKeepsPanelsOutUntilACountedOpponentRideShows) {
  ScoreManager* score = StartRide();
  score->nextOpponentScoreTime = 24;
  score->SetOpponentScore(600);
  // Lets the redraw, the swap and the returning panels finish before the player draws level.
  RunSeconds(5);
  score->SetPlayerScore(600);  // 6.00 all: texts drawn, panels stay out
  RunSeconds(4);
  EXPECT_EQ(Text("ScoreBoardPlayer/ScoreTotal"), "6.00");
  EXPECT_FLOAT_EQ(PanelX("ScoreBoardPlayer"), kHiddenX);
  EXPECT_FLOAT_EQ(PanelX("ScoreBoardOpponent"), kHiddenX);
  EXPECT_TRUE(score->diffHide);

  score->SetOpponentScore(450);  // counts as the opponent's second ride
  // No time has to pass here, unlike in a heat with panels in view: they are already out, so the
  // board is redrawn at once.
  EXPECT_EQ(Text("ScoreBoardOpponent/Score2nd"), "4.50");
  EXPECT_EQ(Text("ScoreBoardOpponent/ScoreTotal"), "10.50");
  // The totals are 600 + 450 = 1050 against 600, so the lead is 450 and the player needs 451.
  EXPECT_EQ(Text("ScoreBoardOpponent/DiffBG/ScoreDiff"), "WIN BY 4.50");
  EXPECT_EQ(Text("ScoreBoardPlayer/DiffBG/ScoreDiff"), "NEEDS 4.51");
  RunSeconds(4.5);
  EXPECT_FLOAT_EQ(PanelX("ScoreBoardOpponent"), kDiffX);
  EXPECT_FLOAT_EQ(BoardY("ScoreBoardOpponent"), kPlayerBoardY);
}

TEST_F(ScoreBoard, LeadersBoardIsOnTopAtTheRideStart) {
  struct Case {
    bool playerWin;
    float playerY, opponentY;  // where the boards stand after the start
  } cases[] = {
      {false, kOpponentBoardY, kPlayerBoardY},
      {true, kPlayerBoardY, kOpponentBoardY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerWin);
    ScoreManager* score = StartRide();
    // With the scores back at zero, only the playerWin set next can decide which board goes on
    // top.
    score->ResetScore();
    score->playerWin = c.playerWin;
    LoadScoreRide();  // the next wave's scene, boards as built
    score->Restart();
    // Checked without running any time: at a ride start the boards are put in place at once, not
    // moved there over 1 s.
    EXPECT_FLOAT_EQ(BoardY("ScoreBoardPlayer"), c.playerY);
    EXPECT_FLOAT_EQ(BoardY("ScoreBoardOpponent"), c.opponentY);
  }
}

TEST_F(ScoreBoard, WaitingPlayerRideIsEnteredAtTheNextRideStart) {
  ScoreManager* score = StartRide();
  // Set before the reload, so the waiting ride has to survive the change of scene along with the
  // manager.
  score->playerScoreDelay = 725;
  LoadScoreRide();
  score->Restart();
  // Cleared once entered; otherwise the same ride would be entered again at the following start.
  EXPECT_EQ(score->playerScoreDelay, 0);
  EXPECT_EQ(score->playerScore1st, 725);
  EXPECT_EQ(Text("ScoreBoardPlayer/Score1st"), "7.25");
  EXPECT_EQ(Text("ScoreBoardPlayer/DiffBG/ScoreDiff"), "WIN BY 7.25");
}

// In these rows the two colours of a spot change sides between odd and even rounds: at Trestles
// the player wears orange in round 3 and black in round 2.
TEST_F(ScoreBoard, NamesAndBibColoursFollowRosterSpotAndRound) {
  const Color white{1, 1, 1, 1}, black{0, 0, 0, 1}, blue{0, 0, 1, 1}, red{1, 0, 0, 1};
  const Color yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1}, orange{1, 0.5f, 0, 1}, cyan{0, 0.8f, 0.94f, 1};
  struct Case {
    int spot, round;
    Color player, opponent;
  } cases[] = {
      {Global::SPOT_TEAHUPOO, 1, white, blue},   {Global::SPOT_TEAHUPOO, 0, blue, white},
      {Global::SPOT_TRESTLES, 3, orange, black}, {Global::SPOT_TRESTLES, 2, black, orange},
      {Global::SPOT_BRAZIL, 1, red, cyan},       {Global::SPOT_BRAZIL, 0, cyan, red},
      {Global::SPOT_PORTUGAL, 1, yellow, white}, {Global::SPOT_PORTUGAL, 0, white, yellow},
      {Global::SPOT_SNAPPER, 1, yellow, red},    {Global::SPOT_JBAY, 0, red, yellow},
      {Global::SPOT_PIPELINE, 3, yellow, red},
  };
  // Needed before the first start, which takes the names from the roster. One call is enough, as
  // the roster outlives the scene loads.
  MakeRoster();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "spot " << c.spot << " round " << c.round);
    Global::spotNo = c.spot;
    Global::roundNo = c.round;
    StartRide();
    EXPECT_EQ(GameObject::Find("ScoreBoardPlayer/bib")->GetComponent<UISprite>()->color, c.player);
    EXPECT_EQ(GameObject::Find("ScoreBoardOpponent/bib")->GetComponent<UISprite>()->color, c.opponent);
  }
  // The scene was built with KAITO and NILS, so these names can only come from the roster.
  EXPECT_EQ(Text("ScoreBoardPlayer/Name"), "RUBEN");
  EXPECT_EQ(Text("ScoreBoardOpponent/Name"), "TAVI");
}

TEST_F(ScoreBoard, EachModeShowsItsOwnBoard) {
  struct Case {
    int mode;
    bool attack, heat, timeAndRound;
  } cases[] = {
      {Global::GAMEMODE_TOUR, false, true, true},
      {Global::GAMEMODE_SCORE, true, false, true},
      {Global::GAMEMODE_FREE, false, false, false},
      {Global::GAMEMODE_REC, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Global::GameMode = c.mode;
    StartRide();
    EXPECT_EQ(Active("ScoreBoard"), c.attack);
    EXPECT_EQ(Active("ScoreBoardPlayer"), c.heat);
    EXPECT_EQ(Active("ScoreBoardOpponent"), c.heat);
    EXPECT_EQ(Active("TimeAndRound"), c.timeAndRound);
  }
  // Active also gives false for an object that does not exist, so the log has to confirm that the
  // lookups succeeded.
  EXPECT_FALSE(Log::Contains("ScoreManager: the scene has no object"));
}

TEST_F(ScoreBoard, ReloadedSceneKeepsTheHeatScores) {
  ScoreManager* score = StartRide();
  score->SetPlayerScore(800);
  score->SetOpponentScore(300);
  LoadScoreRide();
  EXPECT_EQ(ScoreManager::Instance(), score);
  // The reloaded scene builds a ScoreManager of its own; the earlier one stays and the newcomer
  // must go, or the scores would be lost.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("ScoreManager").size(), 1u);
  // The new labels know nothing of the heat until Restart writes the kept scores into them.
  score->Restart();
  EXPECT_EQ(Text("ScoreBoardPlayer/ScoreTotal"), "8.00");
  EXPECT_EQ(Text("ScoreBoardOpponent/ScoreTotal"), "3.00");
}

TEST_F(ScoreBoard, BigScoreFlashesEachRide) {
  struct Case {
    int mode;
    const char* text;
  } cases[] = {
      {Global::GAMEMODE_TOUR, "8.56"}, {Global::GAMEMODE_SCORE, "856"}, {Global::GAMEMODE_FREE, "856"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Global::GameMode = c.mode;
    StartRide();
    GameObject* big = GameObject::Find("BigScore");
    auto* label = big->GetComponent<UILabel>();
    EXPECT_FALSE(label->enabled());
    ASSERT_TRUE(big->SendMessage("ShowBigScore", 856));
    EXPECT_TRUE(label->enabled());
    // A heat shows points with two decimals, the other modes the bare number.
    EXPECT_EQ(label->text, c.text);
    RunSeconds(0.6);
    // The label starts at 800, 100, 5: it slides to the middle, keeps its height, and its depth
    // becomes 0.
    EXPECT_EQ(big->transform.localPosition, Vec3(0, 100, 0));
    RunSeconds(1.5);
    EXPECT_EQ(big->transform.localPosition, Vec3(BigScore::kOutX, 100, 0));
  }
}

}  // namespace
}  // namespace kelpa::test
