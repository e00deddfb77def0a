#pragma once
#include <memory>

namespace kelpa {

class GameContent;

// The attract demo "Opening": a surfer riding a breaking wave under the product logo and a
// pulsing "TAP TO START"; any press skips to the title, and so does the end of the ride.
void BuildOpeningScene(GameContent& content);
void RegisterOpeningScene(const std::shared_ptr<GameContent>& content);

}  // namespace kelpa
