#pragma once
// The screens between the tour map and a heat: "Round" (the round and the event over the spot's
// picture), "MatchUps" (the round's draw) and "GameOver".

#include <memory>

namespace kelpa {

class GameContent;

void BuildRoundScene(GameContent& content);
void BuildMatchUpsScene(GameContent& content);
void BuildGameOverScene(GameContent& content);
void RegisterHeatScreenScenes(const std::shared_ptr<GameContent>& content);

}  // namespace kelpa
