#pragma once
// Grows the spot cards' row (this object: the holder of "AreaParent" and the dots) into the spare
// height of screens taller than 16:9, so a 4:3 screen shows bigger cards rather than empty bands.
// Presentation only; checked every frame since the window may change its shape.

#include "platform/core/component.h"

namespace kelpa {

class AreaRowFit : public ComponentT<AreaRowFit> {
 public:
  float maxScale = 1.25f;  // at 4:3 and taller

  void Start() override { Update(); }
  void Update() override;
};

}  // namespace kelpa
