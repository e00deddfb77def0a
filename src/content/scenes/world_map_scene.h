#pragma once
// The tour's world map (scene "WorldMap"): the season's seven stops on the map, the next one
// marked, the stop's card, and a tap to paddle out.

#include <memory>

namespace kelpa {

class GameContent;

void BuildWorldMapScene(GameContent& content);
void RegisterWorldMapScene(const std::shared_ptr<GameContent>& content);

}  // namespace kelpa
