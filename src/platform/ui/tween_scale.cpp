#include "platform/ui/tween_scale.h"

namespace kelpa {

Vec3 TweenScale::value() const {
  return transform().localScale;
}

void TweenScale::SetValue(Vec3 v) {
  transform().localScale = v;
}

TweenScale* TweenScale::Begin(GameObject* go, float duration, Vec3 target) {
  TweenScale* tween = Prepare<TweenScale>(go, duration);
  if (!tween) return nullptr;
  tween->from = tween->value();
  tween->to = target;
  tween->ShowEndIfInstant();
  return tween;
}

// Weighted so that the ends are exact: from at 0, to at 1.
void TweenScale::OnUpdate(float eased) {
  SetValue(from * (1 - eased) + to * eased);
}

}  // namespace kelpa
