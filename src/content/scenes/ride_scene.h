#pragma once
#include <memory>

#include "content/spot_config.h"

namespace kelpa {

class GameContent;
class GameObject;

// Builds a ride scene for one spot: the wave point with its segment template (and the variants
// of the spot wave sets), the flat ocean, "Player", "Main Camera" and the light.
void BuildRideScene(const SpotConfig& spot, GameContent& content);
// The segment template "wave" for a segment preset and variant, tagged "wave" (inactive when a
// variant template).
GameObject* BuildWaveSegmentObject(const SpotConfig& spot, int variant, bool active);
// One scene per spot of `content`, named by the spot.
void RegisterRideScenes(const std::shared_ptr<GameContent>& content);

}  // namespace kelpa
