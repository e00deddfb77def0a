#pragma once
#include <memory>

namespace kelpa {

class GameContent;

// The settings screen "Config": volume sliders "Music/FaderGroup" and "SE/FaderGroup", the
// low-graphics toggle, an effect preview and "BtnBack", driven by a Configuration component.
void BuildConfigScene(GameContent& content);
void RegisterConfigScene(const std::shared_ptr<GameContent>& content);

}  // namespace kelpa
