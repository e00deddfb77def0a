#pragma once
// The wave sound of a demo scene's moving wave: the muffled roar fades in at the start, and the
// open roar takes over the first time the wave passes X = 40.

#include "platform/core/component.h"

namespace kelpa {

class WaveDemo : public ComponentT<WaveDemo> {
 public:
  void Start() override;
  void Update() override;

 private:
  bool passed_ = false;  // the open roar has taken over
};

}  // namespace kelpa
