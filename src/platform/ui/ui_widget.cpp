/*
 * Works out a widget's rectangle, alpha and visibility on demand from its transform and the
 * widgets above it, and keeps anchored widgets in place. Rectangles are built in design space and
 * turned into screen pixels by UIRoot as a last step. UpdateAnchor runs at Start and on each
 * Update, and calls PlaceAtAnchor when the screen size, anchor or offset differs from what was
 * remembered at the last placing.
 */
#include "platform/ui/ui_widget.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/ui/ui_root.h"

namespace kelpa {
namespace {

// Position of the pivot inside the rectangle, 0..1 from the lower-left corner.
Vec2 PivotFactor(UIPivot p) {
  switch (p) {
    case UIPivot::Center:
      return {0.5f, 0.5f};
    case UIPivot::Left:
      return {0.0f, 0.5f};
    case UIPivot::Right:
      return {1.0f, 0.5f};
    case UIPivot::Top:
      return {0.5f, 1.0f};
    case UIPivot::Bottom:
      return {0.5f, 0.0f};
    case UIPivot::TopLeft:
      return {0.0f, 1.0f};
    case UIPivot::TopRight:
      return {1.0f, 1.0f};
    case UIPivot::BottomLeft:
      return {0.0f, 0.0f};
    case UIPivot::BottomRight:
      return {1.0f, 0.0f};
  }
  return {0.5f, 0.5f};
}

// Anchor point inside the visible area, 0..1 from its lower-left corner.
Vec2 AnchorFactor(UIAnchor a) {
  switch (a) {
    // None does not get this far, since UpdateAnchor returns before placing.
    case UIAnchor::None:
    case UIAnchor::Center:
      return {0.5f, 0.5f};
    case UIAnchor::TopLeft:
      return {0.0f, 1.0f};
    case UIAnchor::Top:
      return {0.5f, 1.0f};
    case UIAnchor::TopRight:
      return {1.0f, 1.0f};
    case UIAnchor::Left:
      return {0.0f, 0.5f};
    case UIAnchor::Right:
      return {1.0f, 0.5f};
    case UIAnchor::BottomLeft:
      return {0.0f, 0.0f};
    case UIAnchor::Bottom:
      return {0.5f, 0.0f};
    case UIAnchor::BottomRight:
      return {1.0f, 0.0f};
  }
  return {0.5f, 0.5f};
}

// Finds the lower-left corner from the pivot's position: a 200 x 100 size with its top right pivot
// (1, 1) at (50, 50) starts at (-150, -50).
Rect RectAt(Vec2 position, Vec2 size, Vec2 pivot) {
  return {position.x - pivot.x * size.x, position.y - pivot.y * size.y, size.x, size.y};
}

}  // namespace

Rect UIWidget::DesignRect() const {
  // A mirrored object has a negative scale; the size must stay positive for x, y to remain the
  // lower-left corner.
  const Vec2 scale = glm::abs(UIRoot::WorldDesignScale(transform()));
  const Vec2 size(width * scale.x, height * scale.y);
  return RectAt(UIRoot::WorldDesignPosition(transform()), size, PivotFactor(pivot));
}

Rect UIWidget::ScreenRect() const {
  return UIRoot::DesignRectToScreen(DesignRect());
}

float UIWidget::EffectiveAlpha() const {
  const Transform* parent = transform().Parent();
  return alpha * (parent ? EffectiveAlphaOf(*parent) : 1.0f);
}

Color UIWidget::DrawColor() const {
  return color.WithAlpha(color.a * EffectiveAlpha());
}

bool UIWidget::IsVisible() const {
  return IsActiveAndEnabled() && EffectiveAlpha() > 0;
}

float UIWidget::EffectiveAlphaOf(const Transform& t) {
  float a = 1;
  for (const Transform* p = &t; p; p = p->Parent()) {
    // Objects without a widget are passed over and do not break the chain. Whether a widget is
    // enabled is not checked, so a disabled panel's alpha still counts.
    if (const UIWidget* w = p->gameObject()->GetComponent<UIWidget>()) a *= w->alpha;
  }
  return a;
}

Rect UIWidget::CenteredDesignRect(const Transform& t, float width, float height) {
  const Vec2 scale = glm::abs(UIRoot::WorldDesignScale(t));
  return RectAt(UIRoot::WorldDesignPosition(t), Vec2(width * scale.x, height * scale.y), {0.5f, 0.5f});
}

void UIWidget::Start() {
  UpdateAnchor();
}

void UIWidget::Update() {
  UpdateAnchor();
}

void UIWidget::UpdateAnchor() {
  if (anchor == UIAnchor::None) {
    // Forgets the last placing, so setting the same anchor again later places the widget anew.
    anchorPlaced_ = false;
    return;
  }
  if (anchorPlaced_ && placedScreenWidth_ == Screen::width() && placedScreenHeight_ == Screen::height() &&
      placedAnchor_ == anchor && placedOffset_ == anchorOffset) {
    return;
  }
  PlaceAtAnchor();
}

void UIWidget::PlaceAtAnchor() {
  // An anchored parent goes first, so this widget is placed under the parent's new position.
  if (const Transform* parent = transform().Parent()) {
    if (UIWidget* p = parent->gameObject()->GetComponentInParent<UIWidget>()) p->UpdateAnchor();
  }
  const Rect area = UIRoot::VisibleDesignRect();
  const Vec2 f = AnchorFactor(anchor);
  // On a 1600 x 720 screen the Right anchor is (-800 + 1 * 1600, -360 + 0.5 * 720) = (800, 0); an
  // offset of (-20, 0) makes it (780, 0).
  const Vec2 target = Vec2(area.x + f.x * area.width, area.y + f.y * area.height) + anchorOffset;
  // The target is absolute in design space, so the parents' position and scale are taken out
  // before it is stored as a local position.
  const Vec2 local = UIRoot::LocalForDesignPosition(transform(), target);
  transform().localPosition.x = local.x;
  transform().localPosition.y = local.y;
  anchorPlaced_ = true;
  placedScreenWidth_ = Screen::width();
  placedScreenHeight_ = Screen::height();
  placedAnchor_ = anchor;
  placedOffset_ = anchorOffset;
}

}  // namespace kelpa
