/*
 * Converts between design space and screen pixels, and works out where an object lies in design
 * space by walking its parents. The conversions rest on Scale(), which reads the current Screen
 * size on each call. Place() folds position and scale down the chain for the functions that take a
 * Transform; nothing is cached.
 */
#include "platform/ui/ui_root.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/gui.h"

namespace kelpa {
namespace {

struct Placement {
  Vec2 position{0, 0};
  Vec2 scale{1, 1};
};

bool IsRoot(const Transform& t) {
  return t.gameObject()->GetComponent<UIRoot>() != nullptr;
}

// Folds the chain from the root down to `t`.
Placement Place(const Transform& t) {
  if (IsRoot(t)) return {};
  const Transform* parent = t.Parent();
  Placement p = parent ? Place(*parent) : Placement{};
  // Position comes before scale, because an object's own scale moves its children and not its own
  // origin. A parent at x 100 with scale 2 and a child at x 10 give 100 + 2 * 10 = 120.
  p.position += p.scale * Vec2(t.localPosition);
  p.scale *= Vec2(t.localScale);
  return p;
}

float SafeDivide(float v, float d) {
  // A parent scaled to nothing would give infinity; the offset is then returned undivided.
  return std::abs(d) > 1e-12f ? v / d : v;
}

}  // namespace

float UIRoot::Scale() {
  return std::min(static_cast<float>(Screen::width()) / kDesignWidth,
                  static_cast<float>(Screen::height()) / kDesignHeight);
}

Vec2 UIRoot::DesignToScreen(Vec2 design) {
  const float s = Scale();
  return {Screen::width() * 0.5f + design.x * s, Screen::height() * 0.5f - design.y * s};
}

Vec2 UIRoot::ScreenToDesign(Vec2 screen) {
  const float s = Scale();
  return {(screen.x - Screen::width() * 0.5f) / s, (Screen::height() * 0.5f - screen.y) / s};
}

Rect UIRoot::DesignRectToScreen(const Rect& design) {
  const float s = Scale();
  const Vec2 topLeft = DesignToScreen(Vec2(design.x, design.y + design.height));
  return {topLeft.x, topLeft.y, design.width * s, design.height * s};
}

Rect UIRoot::VisibleDesignRect() {
  const float s = Scale();
  // A 1600 x 720 screen has scale 1, so x runs from -800 to 800.
  const float w = Screen::width() / s;
  const float h = Screen::height() / s;
  return {-w * 0.5f, -h * 0.5f, w, h};
}

Vec2 UIRoot::WorldDesignPosition(const Transform& t) {
  return Place(t).position;
}

Vec2 UIRoot::WorldDesignScale(const Transform& t) {
  return Place(t).scale;
}

Vec2 UIRoot::LocalForDesignPosition(const Transform& t, Vec2 design) {
  const Transform* parent = t.Parent();
  if (!parent) return design;
  const Placement p = Place(*parent);
  return {SafeDivide(design.x - p.position.x, p.scale.x), SafeDivide(design.y - p.position.y, p.scale.y)};
}

}  // namespace kelpa
