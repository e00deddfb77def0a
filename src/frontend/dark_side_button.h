#pragma once
// The Pipeline switch of the spot screen: on, the Pipeline card loads the other side of the reef.
// Shown only once Pipeline is open (stored "AreaEnabled" bit 4) and never in score attack; its
// captions "ON" and "OFF" (children) show its state. Off each time the screen is made.

#include "platform/core/component.h"

namespace kelpa {

class DarkSideButton : public ComponentT<DarkSideButton> {
 public:
  bool darkSide = false;

  void Start() override;
  void OnButton();
  bool CheckDarkSideEnabled() const { return darkSide; }

 private:
  void ShowCaption();
};

}  // namespace kelpa
