#pragma once
// The row of dots under the spot cards, one a card in order (the object's children): the dot of
// the card in view (AreaSelect::pos) is larger and lit. Per frame, presentation only.

#include "frontend/area_select.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace kelpa {

class AreaPager : public ComponentT<AreaPager> {
 public:
  Color dotColor{1, 1, 1, 0.45f};
  Color currentColor{1, 0.82f, 0.30f, 1};

  void Start() override;
  void Update() override;

 private:
  void Show(int current);

  Ref<AreaSelect> screen_;
  int shown_ = -1;
};

}  // namespace kelpa
