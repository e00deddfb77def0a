/*
 * Blends a widget's colour channel by channel, alpha included, from the colour it has at Begin to
 * a target; without a widget, reading gives white.
 */
#include "platform/ui/tween_color.h"

#include "platform/ui/ui_widget.h"

namespace kelpa {

Color TweenColor::value() const {
  const UIWidget* w = gameObject()->GetComponent<UIWidget>();
  return w ? w->color : Color::White();
}

void TweenColor::SetValue(Color c) {
  if (UIWidget* w = gameObject()->GetComponent<UIWidget>()) w->color = c;
}

TweenColor* TweenColor::Begin(GameObject* go, float duration, Color target) {
  TweenColor* tween = Prepare<TweenColor>(go, duration);
  if (!tween) return nullptr;
  tween->from = tween->value();
  tween->to = target;
  tween->ShowEndIfInstant();
  return tween;
}

// Weighted so that the ends are exact: from at 0, to at 1.
void TweenColor::OnUpdate(float eased) {
  // At eased 0.25, k is 0.75, so red going from 1 to 0.2 becomes 0.75 + 0.05 = 0.8.
  const float k = 1 - eased;
  SetValue({from.r * k + to.r * eased, from.g * k + to.g * eased, from.b * k + to.b * eased,
            from.a * k + to.a * eased});
}

}  // namespace kelpa
