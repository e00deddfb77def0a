#pragma once
// On each spot card: tells the spot screen which card is in view. After a slide of the row only
// one card stands in the middle of the screen; the card whose rectangle holds the screen's centre
// writes its SceneName and SceneNo into the spot screen's sceneName and sceneNo, checked after
// the frame's updates (LateUpdate) so a slide that ends this frame is seen on the next report.

#include <string>

#include "frontend/area_select.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kelpa {

class SceneSetter : public ComponentT<SceneSetter> {
 public:
  std::string SceneName;  // the ride scene of the card's spot ("Pipeline" for Pipeline)
  int SceneNo = 0;        // the card's spot number
  GameObject* areaParent = nullptr;

  void Start() override;
  void LateUpdate() override;

 private:
  // Reports the card when it is the one in view.
  void Report();

  Ref<AreaSelect> areaSelect_;
};

}  // namespace kelpa
