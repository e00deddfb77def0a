/*
 * Counts the holds on a button and turns them into events and a tint. Press and Release raise
 * their events only when the count leaves or returns to zero; both start a tint, which Update then
 * carries forward. Update also compares isEnabled with the value last tinted for, because that
 * public field can change without a call.
 */
#include "platform/ui/ui_button.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_widget.h"

namespace kelpa {
namespace {

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void UIButton::Awake() {
  // A copy of a held button starts released.
  holds_ = 0;
  tinting_ = false;
}

void UIButton::Start() {
  tintedEnabled_ = isEnabled;
  if (UIWidget* w = Widget()) {
    // Saved before the disabled colour goes on, so that enabling the button later has the rest
    // colour to return to.
    defaultColor = w->color;
    if (!isEnabled) w->color = disabledColor;
  }
}

void UIButton::Update() {
  if (tintedEnabled_ != isEnabled) BeginTint();
  if (!tinting_) return;
  UIWidget* w = Widget();
  if (!w) {
    tinting_ = false;
    return;
  }
  tintElapsed_ += Time::unscaledDeltaTime();
  // A duration of zero or less is done at once, which also keeps it out of the division below.
  const bool done = tintDuration <= 0 || tintElapsed_ >= tintDuration;
  w->color = done ? tintTo_ : Lerp(tintFrom_, tintTo_, tintElapsed_ / tintDuration);
  tinting_ = !done;
}

bool UIButton::IsInteractive() const {
  return isEnabled && IsActiveAndEnabled();
}

bool UIButton::IsHittable() const {
  if (!IsInteractive()) return false;
  if (const UIWidget* w = Widget()) return w->IsVisible();
  return UIWidget::EffectiveAlphaOf(transform()) > 0;
}

Rect UIButton::HitRect() const {
  if (const UIWidget* w = Widget()) return w->ScreenRect();
  return UIRoot::DesignRectToScreen(UIWidget::CenteredDesignRect(transform(), width, height));
}

int UIButton::Depth() const {
  const UIWidget* w = Widget();
  return w ? w->depth : 0;
}

void UIButton::Press() {
  if (!IsInteractive()) return;
  if (++holds_ > 1) return;
  BeginTint();
  onPress.Invoke();
}

void UIButton::Release() {
  // Does not ask IsInteractive, so a button disabled while held still lets go; an unmatched
  // release cannot take the count below zero.
  if (holds_ == 0) return;
  if (--holds_ > 0) return;
  BeginTint();
  onRelease.Invoke();
}

void UIButton::Click() {
  // A release handler may have taken the button away.
  if (!IsInteractive()) return;
  OnClicked();
  onClick.Invoke();
}

UIWidget* UIButton::Widget() const {
  return gameObject() ? gameObject()->GetComponent<UIWidget>() : nullptr;
}

Color UIButton::TargetColor() const {
  if (!isEnabled) return disabledColor;
  return IsPressed() ? pressedColor : defaultColor;
}

void UIButton::BeginTint() {
  tintedEnabled_ = isEnabled;
  UIWidget* w = Widget();
  if (!w) return;
  // Starts from the colour shown now, so a release halfway through the press tint turns back
  // without a jump.
  tintFrom_ = w->color;
  tintTo_ = TargetColor();
  tintElapsed_ = 0;
  tinting_ = true;
}

}  // namespace kelpa
