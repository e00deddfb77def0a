#pragma once
// The scores of the heat in progress and the heat score board of the ride screen. In a tour heat
// the player and one computer opponent each keep their two best rides (the total is their sum);
// the opponent's rides are generated here on the heat clock. The board shows both sides, says by
// how much the leader wins and what the other side needs, and keeps the leader's board on top.
// In score attack every ride adds to one total, and the five best totals of each spot are kept in
// the stored preference "hiscores" + spot number.
//
// Scores are integers in hundredths of a point (1000 is a perfect ride, shown "10.00").
// One copy lives for the run on an object tagged "ScoreManager"; each ride scene start calls
// Restart, which looks the board objects of the new scene up by name.

#include <array>
#include <string>

#include "frame/singleton_behaviour.h"
#include "frame/stored_keys.h"
#include "platform/core/game_object.h"

namespace kelpa {

class UILabel;

class ScoreManager : public SingletonBehaviour<ScoreManager, "ScoreManager"> {
 public:
  static constexpr int kNoMoreRides = -99999;               // nextOpponentScoreTime when the opponent is done
  static constexpr int kRankCount = Stored::kHiscoreCount;  // stored best totals per spot
  static constexpr float kOpponentRideMinTimeLeft = 50;     // heat seconds: no opponent ride after

  int playerScoreTotal = 0;  // heat total (tour) or running total (score attack)
  int playerScore1st = 0;
  int playerScore2nd = 0;
  int opponentScoreTotal = 0;
  int opponentScore1st = 0;
  int opponentScore2nd = 0;
  int nextOpponentScoreTime = 0;           // clock minute at or below which the opponent rides next
  bool playerWin = true;                   // the player led at the last update that found unequal totals
  int playerScoreDelay = 0;                // a player ride waiting for the next ride scene; 0: none
  std::array<int, kRankCount> hiscores{};  // the current spot's best score attack totals, best first
  int localRank = kRankCount;              // place of the last SetNewScore
  float diffBGWidth = 0;                   // width of the player's difference panel
  float diffBGPosX = 0;                    // x of the difference panels when shown
  bool diffHide = false;                   // the difference panels are out of view

  // Zeroes the heat, schedules the opponent's first ride at minute 22..26, loads the spot's best.
  void ResetScore();
  // Every ride scene start: finds the new scene's boards and draws them for the game mode.
  void Restart();

  void SetPlayerScore(int score);
  int MakeOpponentScore() const;
  void SetOpponentScore(int score);
  // The opponent's ride is due on this physics step of the player's surfer (tour only): the
  // player is neither wiping out nor pulling out, not paddling with a ride still waiting to be
  // shown, the clock is at or below the scheduled minute and more than 50 heat seconds are left.
  bool OpponentRideDue(bool playerEndingRide, bool playerPaddling) const;

  // Score attack: adds a ride and shows the total as "<n> PTS.".
  void SetScoreAttack(int score);
  // Enters a score attack total into the spot's five best and stores them; returns the place
  // (0 best, 5 not placed), also kept in localRank.
  int SetNewScore(int newScore);
  int GetRankedScore(int rank) const;
  // The heat is won only with a board left.
  bool GetPlayerWin() const;

  // "8.56" for 856, "0.05" for 5, "10.00" for 1000, "18.34" for 1834.
  static std::string ConvScoreToString(int score);
  // "NEEDS n" for the trailing side with best ride `trailingBest` against the leader's total,
  // or "COMB. " and the total plus 0.01 when one ride cannot do it.
  static std::string NeedsText(int leaderTotal, int trailingBest);

  void SetNames(const std::string& player, const std::string& opponent);
  // Each heat board slides to where the other stands now.
  void SwapScoreBoard(float duration);
  void ShowDiffBG(float duration, float delay);
  void HideDiffBG(float duration);
  void UpdateScoreBoard();
  void DestroyScoreManager();

 protected:
  void SetUp() override;

 private:
  void FindObjects();
  void FindHeatBoards();
  void SetBibColors();
  void SetInitialScoreBoardPosition();
  void PlaceDiffBGHidden();
  void AdvanceOpponentSchedule();
  void ShowLeader(bool playerLeads);
  void ShowTotalScore();

  Ref<GameObject> playerScoreBoard, opponentScoreBoard, scoreAttackBoard;
  Ref<GameObject> playerDiffBG, opponentDiffBG;
  Ref<GameObject> playerBib, opponentBib;
  Ref<UILabel> labelPlayerName, labelPlayerTotal, labelPlayer1st, labelPlayer2nd, labelPlayerDiff;
  Ref<UILabel> labelOpponentName, labelOpponentTotal, labelOpponent1st, labelOpponent2nd, labelOpponentDiff;
  Ref<UILabel> labelTotalScore;
};

}  // namespace kelpa
