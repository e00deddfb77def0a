#pragma once
#include <memory>

namespace kelpa {

class GameContent;

// The score attack's end "ScoreRank2": "Location", "LastScore", the cards "PB", "WR" and "WEEKLY"
// (each with "Caption" and the value "Label"), "BtnRetry", "BtnRanking" and "BtnBack" (to the
// title), driven by a ScoreRank component.
void BuildScoreRankScene(GameContent& content);
void RegisterScoreRankScene(const std::shared_ptr<GameContent>& content);

}  // namespace kelpa
