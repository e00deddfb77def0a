#pragma once
// The world map (scene "WorldMap"): the season's seven stops, the next one marked, and a tap to
// paddle out at it. From the second season on, the first stop carries a message on how the last
// season ended. Opening it gives the advert's free board back and, at the Jeffreys Bay and Barra
// da Tijuca stops, asks once for a rating.
//
// Objects it fills under "UI Root": "Message" with "Message/Label", "Surfer/Name", "Stop/Spot", "Stop/Event",
// "Stop/Number", "Facts/Season/Value", "Facts/Boards/Value", "Facts/Earnings/Value". A missing one
// is skipped.

#include "platform/core/component.h"

namespace kelpa {

class WorldMap : public ComponentT<WorldMap> {
 public:
  static constexpr int kMusic = 5;

  // The key of the season message by the last season's final place.
  static const char* MessageKey(int lastRank);

  void Awake() override;
  void Start() override;
  void onMap();
  void MoveToNextScene();
  void OnBack();
};

}  // namespace kelpa
