#pragma once
// The scrolling information bar of the heat screens: its text runs from its place across to the
// mirrored place, again and again.

#include "platform/core/component.h"

namespace kelpa {

class InfoBar : public ComponentT<InfoBar> {
 public:
  static constexpr float kDuration = 22;  // seconds a pass takes
  static constexpr float kDelay = 1.5f;   // before the first pass

  void Start() override;
};

}  // namespace kelpa
