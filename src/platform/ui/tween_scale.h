#pragma once
// Tweens the object's local scale.

#include "platform/core/math.h"
#include "platform/ui/ui_tweener.h"

namespace kelpa {

class TweenScale : public ComponentT<TweenScale, UITweener> {
 public:
  Vec3 from{1, 1, 1};
  Vec3 to{1, 1, 1};

  Vec3 value() const;
  void SetValue(Vec3 v);

  // Tweens `go` from its current scale to `to` (adds or reuses the component).
  static TweenScale* Begin(GameObject* go, float duration, Vec3 to);

 protected:
  void OnUpdate(float eased) override;
};

}  // namespace kelpa
