#pragma once
// On the world map: the current spot's map object (areaName[Global::spotNo]) has its child
// "indicator" hidden at scene start.

#include <array>
#include <string>

#include "frame/global.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kelpa {

class AreaIndicator : public ComponentT<AreaIndicator> {
 public:
  static constexpr const char* kIndicator = "indicator";

  std::array<std::string, Global::SPOT_COUNT> areaName = {"area-snapper",  "area-teahupoo", "area-jbay",
                                                          "area-trestles", "area-hawaii",   "area-brazil",
                                                          "area-portugal"};
  GameObject* surfArea = nullptr;  // the map object of the current spot

  void Start() override;
};

}  // namespace kelpa
