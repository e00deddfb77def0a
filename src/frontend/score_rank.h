#pragma once
// The score attack's end (scene "ScoreRank2"): the total just made, reported to the spot's
// leaderboard of the game services, with the player's best, the all-time best and this week's
// best of that leaderboard. Until the services answer, the labels keep the local values; an empty
// answer leaves them as they are. From here the player retries the spot, opens the services'
// screen of its leaderboard or goes back to the title.
//
// Labels it fills (under "UI Root"): "Location", "LastScore", "PB/Label", "WR/Label",
// "WEEKLY/Label"; a missing one is skipped. The score board still holds the total as the screen
// opens (the ride left it), and the screen removes it when it leaves for the title.
//
// Frame clock: only Start and handlers; the services' answers come a frame later.

#include <array>
#include <cstdint>
#include <string>

#include "frame/global.h"
#include "platform/core/component.h"

namespace kelpa {

class ScoreRank : public ComponentT<ScoreRank> {
 public:
  static constexpr int kTopCount = 5;       // scores asked for each scope
  static constexpr int kShowTopCount = 10;  // ShowScores

  // The leaderboard of each spot, by spot number.
  std::array<std::string, Global::SPOT_COUNT> leaderboardNames = {
      "SnapperRocks", "Teahupoo", "JeffreysBay", "LowerTrestles", "Pipeline", "Rio", "Peniche"};
  // The platform's identifiers of the same boards, only logged: the local services know them by name.
  std::array<std::string, Global::SPOT_COUNT> leaderboardIDs = leaderboardNames;

  // "{0} pts." of a score.
  static std::string PointsText(int64_t score);

  // Scene start: stops the music, shows the total, reports it and asks for the bests.
  void Start() override;

  void OnScreen();    // leave for the title (ignored while a fade runs)
  void OnRetry();     // the same spot again, a fresh score attack (ignored while a fade runs)
  void OnRanking();   // the services' screen of the spot's leaderboard, when signed in
  void ShowScores();  // the top ten of all time, into the log and "WR/Label"
  void Exit();

 private:
  const std::string& Board() const;
  int total_ = 0;
};

}  // namespace kelpa
