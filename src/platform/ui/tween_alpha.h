#pragma once
// Tweens the alpha of the UIWidget on the same object (nothing happens without one); on a panel
// widget it fades everything below it.

#include "platform/ui/ui_tweener.h"

namespace kelpa {

class TweenAlpha : public ComponentT<TweenAlpha, UITweener> {
 public:
  float from = 1;
  float to = 1;

  float value() const;
  void SetValue(float a);

  // Tweens the widget on `go` from its current alpha to `to` (adds or reuses the component).
  static TweenAlpha* Begin(GameObject* go, float duration, float to);

 protected:
  void OnUpdate(float eased) override;
};

}  // namespace kelpa
