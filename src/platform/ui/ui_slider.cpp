/*
 * Turns a pointer's place along a track into a value and shows it through a child sprite's fill
 * and a child thumb's position. The track is the rectangle of the UIWidget on the same object, or
 * else width x height centred on it. DragTo passes the pointer's fraction to Set, which clamps,
 * stores, shows and then reports.
 */
#include "platform/ui/ui_slider.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_widget.h"

namespace kelpa {

void UISlider::Set(float v) {
  // Clamped before the comparison, so dragging further past an end already reached reports
  // nothing.
  v = math::Clamp01(v);
  if (v == value) return;
  value = v;
  ShowValue();
  UISlider* previous = current;
  current = this;
  onChange.Invoke();
  current = previous;
}

void UISlider::DragTo(Vec2 screenPoint) {
  if (!isEnabled || !IsActiveAndEnabled()) return;
  const Rect r = HitRect();
  if (r.width <= 0) return;
  // With the track at x 100 and 200 wide, a pointer at 150 gives 0.25.
  Set((screenPoint.x - r.x) / r.width);
}

bool UISlider::IsHittable() const {
  if (!isEnabled || !IsActiveAndEnabled()) return false;
  if (const UIWidget* w = Widget()) return w->IsVisible();
  return UIWidget::EffectiveAlphaOf(transform()) > 0;
}

Rect UISlider::HitRect() const {
  if (const UIWidget* w = Widget()) return w->ScreenRect();
  return UIRoot::DesignRectToScreen(UIWidget::CenteredDesignRect(transform(), width, height));
}

int UISlider::Depth() const {
  const UIWidget* w = Widget();
  return w ? w->depth : 0;
}

void UISlider::Start() {
  ShowValue();
}

// The value is a public field: code may write it directly.
void UISlider::Update() {
  ShowValue();
}

UIWidget* UISlider::Widget() const {
  return gameObject() ? gameObject()->GetComponent<UIWidget>() : nullptr;
}

void UISlider::ShowValue() {
  const float v = math::Clamp01(value);
  if (!foreground.empty()) {
    if (Transform* t = transform().Find(foreground)) {
      if (auto* sprite = t->gameObject()->GetComponent<UISprite>()) sprite->fillAmount = v;
    }
  }
  if (!thumb.empty()) {
    if (Transform* t = transform().Find(thumb)) {
      // Along the track from its left edge, in the slider's own (unscaled) design pixels.
      const UIWidget* w = Widget();
      const Rect track = w ? w->DesignRect() : UIWidget::CenteredDesignRect(transform(), width, height);
      const Vec2 origin = UIRoot::WorldDesignPosition(transform());
      const Vec2 scale = glm::abs(UIRoot::WorldDesignScale(transform()));
      if (scale.x <= 0) return;
      // Taking out the slider's origin and scale gives the thumb's local x. At origin 300 and
      // scale 2, a centred 100 wide track starts at 200, so left is -50 and a value of 0.25 puts
      // the thumb at -25.
      const float left = (track.x - origin.x) / scale.x;
      const float trackWidth = track.width / scale.x;
      t->localPosition.x = left + v * trackWidth;
    }
  }
}

}  // namespace kelpa
