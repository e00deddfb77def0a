#pragma once
// The demo scenes' wave: every object tagged "wave" scrolls its own material's texture by
// -0.3 per second of game time along V.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kelpa {

class DemoScroller : public ComponentT<DemoScroller> {
 public:
  static constexpr float kScrollPerSecond = -0.3f;

  std::vector<Ref<GameObject>> waves;  // the objects tagged "wave" at scene start

  void Start() override;
  void Update() override;
};

}  // namespace kelpa
