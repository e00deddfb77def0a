#pragma once
#include <memory>

namespace kelpa {

class GameContent;

// The title screen "Title": the logos "makopresents" and "KELPA", the mode buttons, the button
// grid "AnchorLeftBottom/Grid" (leaderboards, achievements, settings, information), the news box
// "update" and the version label, driven by a TitleMenu.
void BuildTitleScene(GameContent& content);
void RegisterTitleScene(const std::shared_ptr<GameContent>& content);

}  // namespace kelpa
