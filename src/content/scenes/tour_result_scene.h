#pragma once
// The end of a tour stop and of a season: "Result" (place, points, prize money, boards),
// "SurferRank" (the season's ranking) and "Ending" (the world champion's closing show).

#include <memory>

namespace kelpa {

class GameContent;

void BuildResultScene(GameContent& content);
void BuildSurferRankScene(GameContent& content);
void BuildEndingScene(GameContent& content);
void RegisterTourResultScenes(const std::shared_ptr<GameContent>& content);

}  // namespace kelpa
