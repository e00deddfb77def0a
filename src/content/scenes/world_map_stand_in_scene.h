#pragma once
#include <memory>

namespace kelpa {

class GameContent;

// A stand-in for the world map, registered as "WorldMap" until the tour's own map replaces it (drop
// RegisterWorldMapStandInScene then): the open slot's surfer in a portrait card ("Surfer"), the next
// tour stop ("Stop"), the season's figures ("Facts") and "BtnBack", driven by WorldMapStandIn.
void BuildWorldMapStandInScene(GameContent& content);
void RegisterWorldMapStandInScene(const std::shared_ptr<GameContent>& content);

}  // namespace kelpa
