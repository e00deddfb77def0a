#include "platform/ui/tween_position.h"

namespace kelpa {

Vec3 TweenPosition::value() const {
  return transform().localPosition;
}

void TweenPosition::SetValue(Vec3 v) {
  transform().localPosition = v;
}

TweenPosition* TweenPosition::Begin(GameObject* go, float duration, Vec3 target) {
  TweenPosition* tween = Prepare<TweenPosition>(go, duration);
  if (!tween) return nullptr;
  tween->from = tween->value();
  tween->to = target;
  tween->ShowEndIfInstant();
  return tween;
}

// Weighted so that the ends are exact: from at 0, to at 1.
void TweenPosition::OnUpdate(float eased) {
  SetValue(from * (1 - eased) + to * eased);
}

}  // namespace kelpa
