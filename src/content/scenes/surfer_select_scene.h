#pragma once
#include <memory>

namespace kelpa {

class GameContent;

// The surfer screen "SurferSelect": a card for each playable surfer ("BtnKaito", "BtnNils", "BtnTavi",
// "BtnRuben") with the figure seen through its portrait window, name, country, stance and stats from
// the roster; the mode label "Mode" and "BtnBack", driven by a SurferSelect component.
void BuildSurferSelectScene(GameContent& content);
void RegisterSurferSelectScene(const std::shared_ptr<GameContent>& content);

}  // namespace kelpa
