#pragma once
#include <memory>

namespace kelpa {

class GameContent;

// The spot screen "AreaSelect": the mode caption "ModeLabel", the row "AreaParent" of seven spot
// cards (tagged "area", each with its picture, button, SceneSetter and child "Lock"; the Pipeline
// card carries "DarkSideButton"), the arrows "Left" and "Right", "MirrorModeToggle", "RecButton"
// and "BtnBack", driven by an AreaSelect component. Started on its own (no mode chosen on the
// title screen) it is the free-surf spot screen.
void BuildAreaSelectScene(GameContent& content);
void RegisterAreaSelectScene(const std::shared_ptr<GameContent>& content);

}  // namespace kelpa
