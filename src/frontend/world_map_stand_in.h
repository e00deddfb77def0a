#pragma once
// What the tour shows at "WorldMap" until the world map itself is built: the open slot's surfer and
// the next tour stop, from the running game (the slot screen or a new tour just set it), and a way
// back to the title.
//
// Objects it fills: "Surfer/Name", "Surfer/Country", "Stop/Number", "Stop/Spot", "Stop/Event",
// "Stop/Round", and the value labels "Facts/Season/Value", "Facts/Boards/Value",
// "Facts/Earnings/Value". A missing one is skipped.

#include "platform/core/component.h"

namespace kelpa {

class WorldMapStandIn : public ComponentT<WorldMapStandIn> {
 public:
  void Start() override;
  void OnBack();
};

}  // namespace kelpa
