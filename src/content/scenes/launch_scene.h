#pragma once
#include <memory>

namespace kelpa {

class GameContent;

// The launch scene "Launch": the maker's logo, then the product logo "UI Root (3D)" shown by the
// Splash, then the GameController moves on to "Opening".
void BuildLaunchScene(GameContent& content);
void RegisterLaunchScene(const std::shared_ptr<GameContent>& content);

}  // namespace kelpa
