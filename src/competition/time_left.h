#pragma once
// A stand-alone clock label: counts its own minutes and seconds down at ten heat seconds per
// second of game time and shows them as "mm:ss" on the label of its object. It never ends: at
// 0 minutes the seconds keep wrapping. The scene sets the starting values.

#include "platform/core/component.h"

namespace kelpa {

class TimeLeft : public ComponentT<TimeLeft> {
 public:
  int min = 0;
  float sec = 0;

  // Every rendered frame.
  void Update() override;
};

}  // namespace kelpa
