#pragma once
// Tweens the object's local position (design pixels for UI objects).

#include "platform/core/math.h"
#include "platform/ui/ui_tweener.h"

namespace kelpa {

class TweenPosition : public ComponentT<TweenPosition, UITweener> {
 public:
  Vec3 from{0, 0, 0};
  Vec3 to{0, 0, 0};

  Vec3 value() const;
  void SetValue(Vec3 v);

  // Tweens `go` from where it stands to `to` (adds or reuses the component).
  static TweenPosition* Begin(GameObject* go, float duration, Vec3 to);

 protected:
  void OnUpdate(float eased) override;
};

}  // namespace kelpa
