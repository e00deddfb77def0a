#pragma once
// Tweens the colour of the UIWidget on the same object (nothing happens without one).

#include "platform/core/math.h"
#include "platform/ui/ui_tweener.h"

namespace kelpa {

class TweenColor : public ComponentT<TweenColor, UITweener> {
 public:
  Color from = Color::White();
  Color to = Color::White();

  Color value() const;
  void SetValue(Color c);

  // Tweens the widget on `go` from its current colour to `to` (adds or reuses the component).
  static TweenColor* Begin(GameObject* go, float duration, Color to);

 protected:
  void OnUpdate(float eased) override;
};

}  // namespace kelpa
