/*
 * Finds the current spot's map object by name and switches off its "indicator" child, once, at
 * scene start. A spot number outside the table, an absent object or an absent child is logged and
 * nothing is hidden.
 */
#include "frontend/area_indicator.h"

#include "platform/core/log.h"

namespace kelpa {

void AreaIndicator::Start() {
  const int spot = Global::spotNo;
  if (spot < 0 || spot >= Global::SPOT_COUNT) {
    Log::Error("AreaIndicator: spot " + std::to_string(spot) + " has no place on the map");
    return;
  }
  const std::string& name = areaName[static_cast<size_t>(spot)];
  surfArea = GameObject::Find(name);
  if (!surfArea) {
    Log::Error("AreaIndicator: the map has no \"" + name + "\" for spot " + std::to_string(spot));
    return;
  }
  if (Transform* indicator = surfArea->transform.Find(kIndicator)) {
    indicator->gameObject()->SetActive(false);
  } else {
    Log::Error("AreaIndicator: \"" + name + "\" has no child \"" + kIndicator + "\"");
  }
}

}  // namespace kelpa
