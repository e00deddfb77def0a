/*
 * Fades a widget by writing a weighted mix of two alphas on each update; without a widget, reading
 * gives 1 and writing does nothing.
 */
#include "platform/ui/tween_alpha.h"

#include "platform/ui/ui_widget.h"

namespace kelpa {

float TweenAlpha::value() const {
  const UIWidget* w = gameObject()->GetComponent<UIWidget>();
  return w ? w->alpha : 1.0f;
}

void TweenAlpha::SetValue(float a) {
  if (UIWidget* w = gameObject()->GetComponent<UIWidget>()) w->alpha = a;
}

TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float target) {
  TweenAlpha* tween = Prepare<TweenAlpha>(go, duration);
  if (!tween) return nullptr;
  // Starting from the present alpha lets a fade begun midway through another continue without a
  // jump.
  tween->from = tween->value();
  tween->to = target;
  tween->ShowEndIfInstant();
  return tween;
}

// Weighted so that the ends are exact: from at 0, to at 1.
void TweenAlpha::OnUpdate(float eased) {
  SetValue(from * (1 - eased) + to * eased);
}

}  // namespace kelpa
