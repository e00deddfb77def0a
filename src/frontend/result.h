#pragma once
// The result of a tour stop (scene "Result"): the player's place, the tour points and prize money
// the stop gave (AdvanceTournament has already credited them), the boards won, and for a win the
// spot opened in the other modes. The achievements hear how far the player got. A tap goes on to
// the season's ranking (`nextScene`), or ends the game when the stop leaves no board or ended in
// the round of 16 (unless the last season ended in the top four). Nothing is saved here but the
// preferences: after a game over the slot resumes at the start of this stop.
//
// Objects it fills under "UI Root": "TournamentName", "Rank", "Points", "Earnings", "Boards",
// "Spark", "Winning" and "WinMessages" with its "Unlocked" (the unlock banner). A missing one is skipped.

#include <array>
#include <string>

#include "frame/global.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace kelpa {

class Result : public ComponentT<Result> {
 public:
  static constexpr int kMusic = 6;

  std::string nextScene = "SurferRank";
  bool firstWin = false;  // the unlock banner runs on the next frame

  std::array<std::string, Global::SPOT_COUNT> areaName = {
      "SNAPPER ROCKS", "TEAHUPOO", "JEFFREYS BAY", "LOWER TRESTLES", "PIPELINE", "BARRA DA TIJUCA", "PENICHE",
  };
  // The row of the achievement tables by the player's roster index: only the playable surfers
  // (2, 9, 4, 13) have one.
  static constexpr std::array<int, 16> arrayTargetNum = {9, 9, 0, 9, 2, 9, 9, 9, 9, 1, 9, 9, 9, 3, 9, 9};
  static const std::array<std::array<std::string, Global::SPOT_COUNT>, 4> AchievementNames;

  // What the place by Global::roundNo (0 out in the round of 16 .. 4 won) shows and gives.
  static std::string PlaceText(int roundNo);
  static int BoardsWon(int roundNo);
  static std::string BoardsText(int boards);

  // Whether the tour goes on after this stop (else the game is over).
  static bool TourGoesOn(int roundNo, int lastRank);

  void Start() override;
  void Update() override;
  void OnScreen();

 private:
  int round_ = 0;
  Routine UnlockBanner();
};

}  // namespace kelpa
