#include "platform/render/ui_drawer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input_events.h"
#include "platform/render/font_text_cache.h"
#include "platform/render/sprite_atlas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"

namespace kelpa {
namespace {

bool Empty(const Rect& r) {
  return r.width <= 0 || r.height <= 0;
}

// Cuts a quad down to the part inside `clip`, its texture area with it; false when nothing is left.
bool ClipQuad(UiQuad& q, const Rect& clip) {
  const float x0 = std::max(q.screen.x, clip.x),
              x1 = std::min(q.screen.x + q.screen.width, clip.x + clip.width);
  const float y0 = std::max(q.screen.y, clip.y),
              y1 = std::min(q.screen.y + q.screen.height, clip.y + clip.height);
  if (x1 <= x0 || y1 <= y0) return false;
  const float du = q.uv.width / q.screen.width, dv = q.uv.height / q.screen.height;
  q.uv = {q.uv.x + (x0 - q.screen.x) * du, q.uv.y + (y0 - q.screen.y) * dv, (x1 - x0) * du, (y1 - y0) * dv};
  q.screen = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// How much the borders shrink so that they fit the rectangle, the same on both axes so that
// rounded corners stay round on a thin bar.
float BorderFit(float left, float right, float top, float bottom, const Rect& r) {
  float k = 1;
  if (left + right > r.width) k = std::min(k, r.width / (left + right));
  if (top + bottom > r.height) k = std::min(k, r.height / (top + bottom));
  return k;
}

// The sprite over the rectangle: nine quads keeping the corners at their design size (scaled like
// the object), or one stretched quad.
void AddSlices(const Rect& r, const SpriteFrame& f, Vec2 objectScale, const UiQuad& base,
               std::vector<UiQuad>& out) {
  if (!f.Sliced()) {
    UiQuad q = base;
    q.screen = r;
    out.push_back(q);
    return;
  }
  const float tw = static_cast<float>(f.texture->width()), th = static_cast<float>(f.texture->height());
  const Vec2 k = objectScale * (UIRoot::Scale() / f.pixelsPerUnit);  // screen pixels per texture pixel
  float left = f.borderLeft * k.x, right = f.borderRight * k.x;
  float top = f.borderTop * k.y, bottom = f.borderBottom * k.y;
  const float fit = BorderFit(left, right, top, bottom, r);
  left *= fit;
  right *= fit;
  top *= fit;
  bottom *= fit;
  const std::array<float, 4> xs = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  const std::array<float, 4> ys = {r.y, r.y + top, r.y + r.height - bottom, r.y + r.height};
  const std::array<float, 4> us = {0, f.borderLeft / tw, 1 - f.borderRight / tw, 1};
  const std::array<float, 4> vs = {0, f.borderTop / th, 1 - f.borderBottom / th, 1};
  for (size_t row = 0; row < 3; ++row) {
    for (size_t col = 0; col < 3; ++col) {
      UiQuad q = base;
      q.screen = {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      if (Empty(q.screen)) continue;
      q.uv = {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
      out.push_back(q);
    }
  }
}

// Mirrors quads [first, end) left to right about the rectangle's centre.
void MirrorX(std::vector<UiQuad>& quads, size_t first, const Rect& r) {
  for (size_t i = first; i < quads.size(); ++i) {
    UiQuad& q = quads[i];
    q.screen.x = 2 * r.x + r.width - (q.screen.x + q.screen.width);
    q.uv = {q.uv.x + q.uv.width, q.uv.y, -q.uv.width, q.uv.height};
  }
}

void AddSprite(const UISprite& s, std::vector<UiQuad>& out) {
  const Rect r = s.ScreenRect();
  const float fill = math::Clamp01(s.fillAmount);
  if (Empty(r) || fill <= 0) return;
  const SpriteFrame& frame = SpriteAtlas::Get(s.spriteName);
  UiQuad base;
  base.texture = frame.texture;
  base.color = s.DrawColor();
  base.depth = s.depth;
  const size_t first = out.size();
  if (s.fillDirection == UIFillDirection::Radial && fill < 1) {
    base.texture = SpriteAtlas::RadialFill(s.spriteName, fill);
    if (!base.texture) return;
    base.screen = r;
    out.push_back(base);
  } else {
    AddSlices(r, frame, glm::abs(UIRoot::WorldDesignScale(s.transform())), base, out);
    if (fill < 1) {
      // Horizontal fills from the left, vertical from the bottom (screen y runs down).
      const Rect keep = s.fillDirection == UIFillDirection::Horizontal
                            ? Rect{r.x, r.y, r.width * fill, r.height}
                            : Rect{r.x, r.y + r.height * (1 - fill), r.width, r.height * fill};
      size_t kept = first;
      for (size_t i = first; i < out.size(); ++i) {
        if (ClipQuad(out[i], keep)) out[kept++] = out[i];
      }
      out.resize(kept);
    }
  }
  if (s.flipX) MirrorX(out, first, r);
}

void AddTexture(const UITexture& t, std::vector<UiQuad>& out) {
  const Rect r = t.ScreenRect();
  if (!t.texture || Empty(r)) return;
  UiQuad q;
  q.screen = r;
  q.texture = t.texture;
  q.uv = t.uvRect;
  q.color = t.DrawColor();
  q.depth = t.depth;
  out.push_back(q);
}

// -1 text hangs from the top of the rectangle, 1 stands on its bottom, 0 is centred.
int VerticalPlace(UIPivot p) {
  switch (p) {
    case UIPivot::Top:
    case UIPivot::TopLeft:
    case UIPivot::TopRight:
      return -1;
    case UIPivot::Bottom:
    case UIPivot::BottomLeft:
    case UIPivot::BottomRight:
      return 1;
    default:
      return 0;
  }
}

void AddLabel(const UILabel& l, std::vector<UiQuad>& out) {
  const float scale = UIRoot::Scale();
  const int pixels = static_cast<int>(std::lround(l.fontSize * scale));
  if (pixels < 1) return;
  TexturePtr text = FontTextCache::Get(l.text, pixels, l.bold, l.alignment);
  if (!text) return;
  const Vec2 objectScale = glm::abs(UIRoot::WorldDesignScale(l.transform()));
  const float w = text->width() * objectScale.x, h = text->height() * objectScale.y;
  const Rect r = l.ScreenRect();
  float x = l.alignment == UIAlignment::Left    ? r.x
            : l.alignment == UIAlignment::Right ? r.x + r.width - w
                                                : r.x + (r.width - w) * 0.5f;
  const int place = VerticalPlace(l.pivot);
  float y = place < 0 ? r.y : place > 0 ? r.y + r.height - h : r.y + (r.height - h) * 0.5f;
  // Whole pixels keep unscaled text as crisp as it was rasterised.
  x = std::round(x);
  y = std::round(y);

  const Color color = l.DrawColor();
  UiQuad q;
  q.texture = text;
  q.depth = l.depth;
  const auto add = [&](Vec2 offset, Color c) {
    if (c.a <= 0) return;
    q.screen = {x + offset.x, y + offset.y, w, h};
    q.color = c;
    out.push_back(q);
  };
  if (l.shadowColor.a > 0) {
    const Vec2 offset(l.shadowOffset.x * scale * objectScale.x, -l.shadowOffset.y * scale * objectScale.y);
    add(offset, l.shadowColor.WithAlpha(l.shadowColor.a * color.a));
  }
  if (l.outlineColor.a > 0) {
    const float t = std::max(1.0f, std::round(scale * objectScale.y));  // a design pixel, never under one
    const Color c = l.outlineColor.WithAlpha(l.outlineColor.a * color.a);
    for (const Vec2 d : {Vec2(-1, -1), Vec2(0, -1), Vec2(1, -1), Vec2(-1, 0), Vec2(1, 0), Vec2(-1, 1),
                         Vec2(0, 1), Vec2(1, 1)}) {
      add(d * t, c);
    }
  }
  add({0, 0}, color);
}

// The keyboard and pad focus: a gold ring just outside the focused button, breathing slowly so it
// reads as a cursor, not as part of the button.
void AddFocusRing(std::vector<UiQuad>& out) {
  const UIButton* focused = InputDevices::FocusedButton();
  if (!focused) return;
  const float grow = 7 * UIRoot::Scale();
  Rect r = focused->HitRect();
  r = {r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
  const float breath = 0.5f + 0.5f * std::sin(static_cast<float>(Time::unscaledTime()) * 5.0f);
  UiQuad base;
  const SpriteFrame& ring = SpriteAtlas::Get("ring");
  base.texture = ring.texture;
  base.color = Color{1.0f, 0.84f, 0.30f, 0.65f + 0.35f * breath};
  base.depth = focused->Depth() + 100;
  AddSlices(r, ring, Vec2(1.4f, 1.4f), base, out);
}

}  // namespace

void UiDrawer::AddWidget(const UIWidget& widget, std::vector<UiQuad>& out) {
  if (const auto* label = dynamic_cast<const UILabel*>(&widget)) {
    AddLabel(*label, out);
  } else if (const auto* sprite = dynamic_cast<const UISprite*>(&widget)) {
    AddSprite(*sprite, out);
  } else if (const auto* texture = dynamic_cast<const UITexture*>(&widget)) {
    AddTexture(*texture, out);
  }
}

void UiDrawList::Collect(std::vector<UiQuad>& out) {
  out.clear();
  FontTextCache::EndFrame();
  const Engine* engine = Engine::Current();
  if (!engine) return;
  std::vector<const UIWidget*> widgets;
  for (const GameObject* o : engine->Objects()) {
    if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components()) {
      const auto* w = dynamic_cast<const UIWidget*>(c.get());
      if (w && w->IsVisible() && w->DrawColor().a > 0) widgets.push_back(w);
    }
  }
  // Objects() is in creation order; a stable sort keeps it among equal depths.
  std::stable_sort(widgets.begin(), widgets.end(),
                   [](const UIWidget* a, const UIWidget* b) { return a->depth < b->depth; });
  for (const UIWidget* w : widgets) UiDrawer::AddWidget(*w, out);
  AddFocusRing(out);
}

}  // namespace kelpa
