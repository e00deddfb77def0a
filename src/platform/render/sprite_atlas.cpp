#include "platform/render/sprite_atlas.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace kelpa {
namespace {

// Texture pixels per design pixel of every drawn sprite.
constexpr float kPixelsPerUnit = 2;
// Radial fills kept at once (a timer dial asks for a new step now and then, not every frame).
constexpr size_t kRadialKept = 16;
constexpr float kTwoPi = 6.283185307179586f;

// ---- Signed distances in texture pixels (negative inside) ----

float Circle(Vec2 p, Vec2 c, float r) {
  return glm::length(p - c) - r;
}

float RoundBox(Vec2 p, Vec2 c, Vec2 half, float r) {
  const Vec2 q = glm::abs(p - c) - half + Vec2(r);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - halfWidth;
}

// Distance to the right half (x >= c.x) of a ring of radius r: the bowl of a "B".
float HalfRing(Vec2 p, Vec2 c, float r, float halfWidth) {
  if (p.x >= c.x) return std::abs(glm::length(p - c) - r) - halfWidth;
  const float top = glm::length(p - Vec2(c.x, c.y - r));
  const float bottom = glm::length(p - Vec2(c.x, c.y + r));
  return std::min(top, bottom) - halfWidth;
}

// Convex polygon: the farthest edge line (exact along the edges, which is where anti-aliasing looks).
float Convex(Vec2 p, const std::vector<Vec2>& pts) {
  Vec2 centre(0);
  for (Vec2 v : pts) centre += v;
  centre /= static_cast<float>(pts.size());
  float d = -1e9f;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    Vec2 n = glm::normalize(Vec2(b.y - a.y, a.x - b.x));
    if (glm::dot(centre - a, n) > 0) n = -n;
    d = std::max(d, glm::dot(p - a, n));
  }
  return d;
}

Color Lerp(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Grey(float v, float a = 1) {
  return {v, v, v, a};
}

using Sdf = std::function<float(Vec2)>;
using Shade = std::function<Color(Vec2)>;

Shade Flat(Color c) {
  return [c](Vec2) { return c; };
}

// Top-to-bottom gradient between two rows.
Shade Vertical(Color top, Color bottom, float y0, float y1) {
  return [=](Vec2 p) { return Lerp(top, bottom, (p.y - y0) / (y1 - y0)); };
}

// A straight-alpha RGBA picture that shapes are painted over, anti-aliased by their distance.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h), Color{1, 1, 1, 0}) {}

  // Paints over the inside of `sdf`; soft > 0 blurs the edge over that many pixels each side.
  void Paint(const Sdf& sdf, const Shade& shade, float soft = 0) {
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        const Vec2 p(x + 0.5f, y + 0.5f);
        const float d = sdf(p);
        const float cover = soft > 0 ? 1 - Smooth(-soft, soft, d) : std::clamp(0.5f - d, 0.0f, 1.0f);
        if (cover <= 0) continue;
        const Color c = shade(p);
        Over(px_[static_cast<size_t>(y * w_ + x)], c, c.a * cover);
      }
    }
  }

  TexturePtr Finish(const std::string& name) const {
    auto t = std::make_shared<Texture>(w_, h_);
    t->SetPixels(px_);
    t->name = "sprite " + name;
    t->repeat = false;
    t->filtered = true;
    return t;
  }

 private:
  static float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
  }

  static void Over(Color& d, Color s, float sa) {
    const float a = sa + d.a * (1 - sa);
    if (a <= 0) {
      d = s.WithAlpha(0);  // a clear pixel takes the colour of its neighbour, so filtering adds no fringe
      return;
    }
    const float k = d.a * (1 - sa);
    d = {(s.r * sa + d.r * k) / a, (s.g * sa + d.g * k) / a, (s.b * sa + d.b * k) / a, a};
  }

  int w_, h_;
  std::vector<Color> px_;
};

SpriteFrame Frame(const Canvas& c, const std::string& name, int left = 0, int top = 0, int right = 0,
                  int bottom = 0) {
  SpriteFrame f;
  f.texture = c.Finish(name);
  f.borderLeft = left;
  f.borderTop = top;
  f.borderRight = right;
  f.borderBottom = bottom;
  f.pixelsPerUnit = kPixelsPerUnit;
  return f;
}

// ---- The sprites ----

SpriteFrame White() {
  SpriteFrame f;
  f.texture = std::make_shared<Texture>(1, 1);
  f.texture->name = "sprite white";
  f.texture->repeat = false;
  return f;
}

SpriteFrame Disc() {
  Canvas c(128, 128);
  c.Paint([](Vec2 p) { return Circle(p, {64, 64}, 63); }, Flat(Color::White()));
  return Frame(c, "circle");
}

// A card: white face (tinted by the widget) with a soft grey rim and a soft shadow below.
SpriteFrame Panel() {
  Canvas c(128, 128);
  const Vec2 centre(64, 61), half(58, 57);
  const float r = 28;
  c.Paint([=](Vec2 p) { return RoundBox(p - Vec2(0, 3), centre, half, r); }, Flat(Grey(0, 0.30f)), 4);
  c.Paint([=](Vec2 p) { return RoundBox(p, centre, half, r); }, Vertical(Grey(1), Grey(0.93f), 4, 118));
  c.Paint([=](Vec2 p) { return std::abs(RoundBox(p, centre, half, r) + 2.0f) - 2.0f; },
          Flat(Grey(0.70f, 0.55f)), 1);
  return Frame(c, "panel", 36, 36, 36, 40);
}

// A menu button: rounded face with a gradient, a top highlight, a dark rim and a shadow.
SpriteFrame Button() {
  Canvas c(128, 128);
  const Vec2 centre(64, 62), half(59, 57);
  const float r = 24;
  c.Paint([=](Vec2 p) { return RoundBox(p - Vec2(0, 4), centre, half, r); }, Flat(Grey(0, 0.38f)), 3);
  c.Paint([=](Vec2 p) { return RoundBox(p, centre, half, r); }, Vertical(Grey(1), Grey(0.74f), 5, 119));
  // Gloss over the upper half.
  c.Paint([=](Vec2 p) { return RoundBox(p, centre - Vec2(0, 28), Vec2(53, 25), 20); },
          Vertical(Grey(1, 0.45f), Grey(1, 0.0f), 8, 62), 1);
  c.Paint([=](Vec2 p) { return std::abs(RoundBox(p, centre, half, r) + 1.5f) - 1.5f; },
          Flat(Grey(0.40f, 0.9f)));
  return Frame(c, "button", 32, 32, 32, 36);
}

using Symbol = std::function<float(Vec2)>;  // distance in symbol units (the symbol spans -1..1)

// A round on-screen button: dark translucent face, white rim, white symbol with a soft drop.
SpriteFrame RoundButton(const std::string& name, const Symbol& symbol) {
  Canvas c(128, 128);
  const Vec2 centre(64, 62);
  const float r = 58;
  const float unit = 30;  // texture pixels per symbol unit
  c.Paint([=](Vec2 p) { return Circle(p, centre + Vec2(0, 3), r); }, Flat(Grey(0, 0.35f)), 3);
  c.Paint([=](Vec2 p) { return Circle(p, centre, r); },
          Vertical({0.27f, 0.30f, 0.36f, 0.62f}, {0.09f, 0.10f, 0.13f, 0.70f}, 4, 120));
  c.Paint([=](Vec2 p) { return std::abs(Circle(p, centre, r - 2.5f)) - 2.2f; }, Flat(Grey(1, 0.92f)));
  const auto at = [=](Vec2 p) { return symbol((p - centre) / unit) * unit; };
  c.Paint([=](Vec2 p) { return at(p - Vec2(0, 2.5f)); }, Flat(Grey(0, 0.45f)), 2.5f);
  c.Paint(at, Flat(Color::White()));
  return Frame(c, name);
}

// An arrow (head and shaft) pointing along `dir` (screen directions, y down).
Symbol Arrow(Vec2 dir) {
  return [dir](Vec2 p) {
    const Vec2 q(glm::dot(p, dir), glm::dot(p, Vec2(-dir.y, dir.x)));
    const float head = Convex(q, {{0.95f, 0}, {0.0f, -0.78f}, {0.0f, 0.78f}}) - 0.04f;
    const float shaft = RoundBox(q, {-0.38f, 0}, {0.44f, 0.27f}, 0.06f);
    return std::min(head, shaft);
  };
}

float LetterA(Vec2 p) {
  constexpr float w = 0.16f;
  const float left = Segment(p, {0, -0.82f}, {-0.6f, 0.8f}, w);
  const float right = Segment(p, {0, -0.82f}, {0.6f, 0.8f}, w);
  const float bar = Segment(p, {-0.33f, 0.3f}, {0.33f, 0.3f}, w * 0.9f);
  return std::min({left, right, bar});
}

float LetterB(Vec2 p) {
  constexpr float w = 0.16f;
  const float stem = Segment(p, {-0.48f, -0.8f}, {-0.48f, 0.8f}, w);
  const float top = Segment(p, {-0.48f, -0.8f}, {0.04f, -0.8f}, w);
  const float middle = Segment(p, {-0.48f, -0.02f}, {0.1f, -0.02f}, w);
  const float bottom = Segment(p, {-0.48f, 0.8f}, {0.1f, 0.8f}, w);
  const float upperBowl = HalfRing(p, {0.04f, -0.41f}, 0.39f, w);
  const float lowerBowl = HalfRing(p, {0.1f, 0.39f}, 0.41f, w);
  return std::min({stem, top, middle, bottom, upperBowl, lowerBowl});
}

float PauseBars(Vec2 p) {
  return std::min(RoundBox(p, {-0.34f, 0}, {0.16f, 0.7f}, 0.06f),
                  RoundBox(p, {0.34f, 0}, {0.16f, 0.7f}, 0.06f));
}

// A cup with two handles on a stem and a base.
float Trophy(Vec2 p) {
  const float bowl = std::max(Circle(p, {0, -0.72f}, 0.6f), -(p.y + 0.72f));  // the circle's lower half
  const float rim = RoundBox(p, {0, -0.74f}, {0.62f, 0.08f}, 0.04f);
  const float handles = std::min(std::abs(Circle(p, {-0.6f, -0.45f}, 0.2f)) - 0.07f,
                                 std::abs(Circle(p, {0.6f, -0.45f}, 0.2f)) - 0.07f);
  const float stem = RoundBox(p, {0, 0.2f}, {0.09f, 0.2f}, 0.03f);
  const float base = RoundBox(p, {0, 0.55f}, {0.42f, 0.12f}, 0.05f);
  return std::min({bowl, rim, handles, stem, base});
}

// A cog: a ring with eight teeth around a hole.
float Gear(Vec2 p) {
  const float r = glm::length(p);
  const float a = std::atan2(p.y, p.x);
  const float tooth = std::cos(a * 8) > 0.2f ? 0.86f : 0.66f;
  const float outer = r - tooth;
  return std::max(outer, -(r - 0.3f));
}

// A lower-case "i": a dot over a stem.
float InfoLetter(Vec2 p) {
  return std::min(Circle(p, {0, -0.6f}, 0.16f), RoundBox(p, {0, 0.22f}, {0.13f, 0.5f}, 0.05f));
}

// Three steps of a podium, the middle one highest.
float Podium(Vec2 p) {
  return std::min({RoundBox(p, {0, 0.1f}, {0.26f, 0.62f}, 0.04f),
                   RoundBox(p, {-0.56f, 0.32f}, {0.26f, 0.4f}, 0.04f),
                   RoundBox(p, {0.56f, 0.45f}, {0.26f, 0.27f}, 0.04f)});
}

// A five-pointed star: the union of five kites around its middle.
float StarSymbol(Vec2 p) {
  float d = 1e9f;
  std::vector<Vec2> inner;
  for (int k = 0; k < 5; ++k) {
    const float a = kTwoPi * static_cast<float>(k) / 5 - kTwoPi / 4;
    const auto at = [&](float r, float turn) {
      return Vec2(r * std::cos(a + turn), r * std::sin(a + turn) + 0.05f);
    };
    d = std::min(d, Convex(p, {at(0.95f, 0), at(0.4f, kTwoPi / 10), {0, 0.05f}, at(0.4f, -kTwoPi / 10)}));
    inner.push_back(at(0.4f, kTwoPi / 10));
  }
  // The kites meet along lines through the middle, where each alone reads 0: the inner pentagon
  // covers those seams.
  return std::min(d, Convex(p, inner));
}

// The bar a gauge fills: a dark translucent pill with a light rim.
SpriteFrame Gauge() {
  Canvas c(128, 64);
  const Vec2 centre(64, 32), half(60, 28);
  c.Paint([=](Vec2 p) { return RoundBox(p, centre, half, 27); },
          Vertical({0.04f, 0.05f, 0.07f, 0.78f}, {0.14f, 0.15f, 0.18f, 0.66f}, 4, 60));
  c.Paint([=](Vec2 p) { return std::abs(RoundBox(p, centre, half, 27) + 1.25f) - 1.25f; },
          Flat(Grey(1, 0.75f)));
  return Frame(c, "gauge", 32, 30, 32, 30);
}

// What fills the gauge: a white pill inside the bar's rim, glossy on its upper half.
SpriteFrame GaugeFill() {
  Canvas c(128, 64);
  const Vec2 centre(64, 32), half(55, 23);
  c.Paint([=](Vec2 p) { return RoundBox(p, centre, half, 22); }, Vertical(Grey(1), Grey(0.72f), 9, 55));
  c.Paint([=](Vec2 p) { return RoundBox(p, centre - Vec2(0, 11), Vec2(50, 9), 8); },
          Vertical(Grey(1, 0.55f), Grey(1, 0.1f), 11, 30), 1);
  return Frame(c, "gauge_fill", 32, 30, 32, 30);
}

void Knob(Canvas& c, Vec2 centre, float r) {
  c.Paint([=](Vec2 p) { return Circle(p, centre + Vec2(0, 2), r); }, Flat(Grey(0, 0.40f)), 3);
  c.Paint([=](Vec2 p) { return Circle(p, centre, r); },
          Vertical(Grey(1), Grey(0.84f), centre.y - r, centre.y + r));
  c.Paint([=](Vec2 p) { return std::abs(Circle(p, centre, r - 1)) - 1; }, Flat(Grey(0.55f, 0.9f)));
}

// A switch: dark track with the knob on the left (off), coloured track with the knob on the right
// (on). The "on" track is opaque, so it covers the "off" sprite when a toggle shows both.
SpriteFrame Toggle(bool on) {
  Canvas c(128, 64);
  const Vec2 centre(64, 32), half(60, 28);
  const Color track = on ? Color{0.20f, 0.76f, 0.52f, 1} : Color{0.10f, 0.11f, 0.14f, 0.66f};
  c.Paint([=](Vec2 p) { return RoundBox(p, centre, half, 28); }, Flat(track));
  c.Paint([=](Vec2 p) { return std::abs(RoundBox(p, centre, half, 28) + 1.25f) - 1.25f; },
          Flat(Grey(1, 0.85f)));
  Knob(c, {on ? 94.0f : 34.0f, 31}, 22);
  return Frame(c, on ? "toggle_on" : "toggle_off");
}

SpriteFrame SliderThumb() {
  Canvas c(64, 64);
  Knob(c, {32, 31}, 26);
  c.Paint([](Vec2 p) { return Circle(p, {32, 31}, 6); }, Flat(Grey(0.45f, 0.35f)));
  return Frame(c, "slider_thumb");
}

// A menu pill: a white face (tinted by the widget) with a sheen on its upper half, a darker lower
// edge and a soft shadow; its round ends stay round however wide it is stretched.
SpriteFrame Pill() {
  Canvas c(128, 64);
  const Vec2 centre(64, 30), half(60, 26);
  const float r = 26;
  c.Paint([=](Vec2 p) { return RoundBox(p - Vec2(0, 3), centre, half, r); }, Flat(Grey(0, 0.35f)), 3);
  c.Paint([=](Vec2 p) { return RoundBox(p, centre, half, r); }, Vertical(Grey(1), Grey(0.80f), 4, 56));
  c.Paint([=](Vec2 p) { return RoundBox(p, centre - Vec2(0, 12), Vec2(52, 11), 11); },
          Vertical(Grey(1, 0.50f), Grey(1, 0.04f), 6, 30), 1);
  c.Paint([=](Vec2 p) { return std::abs(RoundBox(p, centre, half, r) + 1.2f) - 1.2f; },
          Flat(Grey(0.2f, 0.35f)));
  return Frame(c, "pill", 30, 28, 30, 34);
}

// A flat card: a rounded white face with a faint lighter rim, for panels tinted dark and translucent.
SpriteFrame Card() {
  Canvas c(128, 128);
  const Vec2 centre(64, 64), half(60, 60);
  const float r = 22;
  c.Paint([=](Vec2 p) { return RoundBox(p, centre, half, r); }, Flat(Color::White()));
  return Frame(c, "card", 30, 30, 30, 30);
}

// The outline of a card: what a card's rim or the keyboard focus is drawn with.
SpriteFrame Ring() {
  Canvas c(128, 128);
  const Vec2 centre(64, 64), half(58, 58);
  c.Paint([=](Vec2 p) { return std::abs(RoundBox(p, centre, half, 24)) - 3.0f; }, Flat(Color::White()));
  return Frame(c, "ring", 32, 32, 32, 32);
}

// A soft shadow under cards and panels: black fading out over its outer 60 design pixels.
SpriteFrame Shadow() {
  Canvas c(256, 256);
  c.Paint([](Vec2 p) { return RoundBox(p, {128, 128}, {64, 64}, 24); }, Flat(Grey(0, 0.5f)), 60);
  return Frame(c, "shadow", 124, 124, 124, 124);
}

// White at the top fading to clear at the bottom: skies, sheens and dimming bands.
SpriteFrame Fade() {
  Canvas c(4, 128);
  c.Paint([](Vec2) { return -1.0f; }, Vertical(Grey(1, 1), Grey(1, 0), 0, 128));
  return Frame(c, "fade");
}

// The same the other way up: clear at the top, white at the bottom.
SpriteFrame Rise() {
  Canvas c(4, 128);
  c.Paint([](Vec2) { return -1.0f; }, Vertical(Grey(1, 0), Grey(1, 1), 0, 128));
  return Frame(c, "rise");
}

// A round soft glow, white in the middle.
SpriteFrame Glow() {
  Canvas c(128, 128);
  c.Paint([](Vec2 p) { return Circle(p, {64, 64}, 20); }, Flat(Grey(1, 0.9f)), 42);
  return Frame(c, "glow");
}

// A padlock for what is still closed.
SpriteFrame Lock() {
  Canvas c(96, 112);
  c.Paint([](Vec2 p) { return std::abs(RoundBox(p, {48, 40}, {22, 26}, 22)) - 7.0f; }, Flat(Color::White()));
  c.Paint([](Vec2 p) { return RoundBox(p, {48, 76}, {38, 30}, 8); }, Vertical(Grey(1), Grey(0.82f), 46, 106));
  c.Paint(
      [](Vec2 p) {
        return std::min(Circle(p, {48, 70}, 9), RoundBox(p, {48, 84}, {4, 12}, 3));
      },
      Flat(Grey(0.25f)));
  return Frame(c, "lock");
}

// A five-pointed star (achievements, the player's row).
SpriteFrame Star() {
  Canvas c(112, 112);
  std::vector<Vec2> outer;
  for (int k = 0; k < 10; ++k) {
    const float a = kTwoPi * k / 10 - kTwoPi / 4;
    const float r = k % 2 == 0 ? 52.0f : 22.0f;
    outer.emplace_back(56 + r * std::cos(a), 58 + r * std::sin(a));
  }
  // Five convex points around a convex middle.
  c.Paint(
      [outer](Vec2 p) {
        float d = 1e9f;
        for (int k = 0; k < 10; k += 2) {
          d = std::min(d, Convex(p, {outer[(k + 9) % 10], outer[k], outer[(k + 1) % 10], {56, 58}}));
        }
        std::vector<Vec2> inner;
        for (int k = 1; k < 10; k += 2) inner.push_back(outer[k]);
        return std::min(d, Convex(p, inner));
      },
      Flat(Color::White()));
  return Frame(c, "star");
}

using Maker = std::function<SpriteFrame()>;

const std::map<std::string, Maker, std::less<>>& Makers() {
  static const std::map<std::string, Maker, std::less<>> makers = {
      {"white", White},
      {"circle", Disc},
      {"panel", Panel},
      {"button", Button},
      {"arrow_left",
       [] {
         return RoundButton("arrow_left", Arrow({-1, 0}));
       }},
      {"arrow_right",
       [] {
         return RoundButton("arrow_right", Arrow({1, 0}));
       }},
      {"arrow_up",
       [] {
         return RoundButton("arrow_up", Arrow({0, -1}));
       }},
      {"arrow_down",
       [] {
         return RoundButton("arrow_down", Arrow({0, 1}));
       }},
      {"btn_a", [] { return RoundButton("btn_a", LetterA); }},
      {"btn_b", [] { return RoundButton("btn_b", LetterB); }},
      {"pause", [] { return RoundButton("pause", PauseBars); }},
      {"icon_trophy", [] { return RoundButton("icon_trophy", Trophy); }},
      {"icon_star", [] { return RoundButton("icon_star", StarSymbol); }},
      {"icon_gear", [] { return RoundButton("icon_gear", Gear); }},
      {"icon_info", [] { return RoundButton("icon_info", InfoLetter); }},
      {"icon_podium", [] { return RoundButton("icon_podium", Podium); }},
      {"gauge", Gauge},
      {"gauge_fill", GaugeFill},
      {"toggle_on", [] { return Toggle(true); }},
      {"toggle_off", [] { return Toggle(false); }},
      {"slider_thumb", SliderThumb},
      {"pill", Pill},
      {"card", Card},
      {"ring", Ring},
      {"shadow", Shadow},
      {"fade", Fade},
      {"rise", Rise},
      {"glow", Glow},
      {"lock", Lock},
      {"star", Star},
  };
  return makers;
}

struct Atlas {
  std::map<std::string, SpriteFrame, std::less<>> drawn;
  std::set<std::string, std::less<>> warned;
  std::map<std::pair<std::string, int>, TexturePtr> radial;
  std::deque<std::pair<std::string, int>> radialOrder;  // oldest first
};

Atlas& TheAtlas() {
  static Atlas atlas;
  return atlas;
}

TexturePtr MaskRadial(const Texture& source, float amount) {
  auto out = std::make_shared<Texture>(source.width(), source.height());
  out->SetPixels(source.Pixels());
  out->repeat = false;
  out->filtered = source.filtered;
  out->name = source.name + " radial";
  const Vec2 centre(source.width() * 0.5f, source.height() * 0.5f);
  const float sweep = amount * kTwoPi;
  for (int y = 0; y < source.height(); ++y) {
    for (int x = 0; x < source.width(); ++x) {
      const Vec2 d = Vec2(x + 0.5f, y + 0.5f) - centre;
      float angle = std::atan2(d.x, -d.y);  // clockwise from the top, screen y down
      if (angle < 0) angle += kTwoPi;
      // Soft over about a pixel of arc at the sweep's edge.
      const float keep = std::clamp((sweep - angle) * glm::length(d) + 0.5f, 0.0f, 1.0f);
      if (keep >= 1) continue;
      const Color c = source.GetPixel(x, y);
      out->SetPixel(x, y, c.WithAlpha(c.a * keep));
    }
  }
  return out;
}

}  // namespace

const SpriteFrame& SpriteAtlas::Get(std::string_view name) {
  Atlas& atlas = TheAtlas();
  if (auto it = atlas.drawn.find(name); it != atlas.drawn.end()) return it->second;
  const auto& makers = Makers();
  auto maker = makers.find(name);
  if (maker == makers.end()) {
    if (atlas.warned.emplace(name).second) {
      Log::Warning("UI sprite \"" + std::string(name) + "\" does not exist; drawing \"white\" in its place");
    }
    return Get("white");
  }
  return atlas.drawn.emplace(std::string(name), maker->second()).first->second;
}

bool SpriteAtlas::Has(std::string_view name) {
  return Makers().count(name) != 0;
}

TexturePtr SpriteAtlas::RadialFill(std::string_view name, float amount) {
  const int step = static_cast<int>(std::lround(std::clamp(amount, 0.0f, 1.0f) * kRadialSteps));
  const SpriteFrame& frame = Get(name);
  if (step >= kRadialSteps) return frame.texture;
  if (step <= 0) return nullptr;
  Atlas& atlas = TheAtlas();
  auto key = std::make_pair(std::string(name), step);
  if (auto it = atlas.radial.find(key); it != atlas.radial.end()) return it->second;
  if (atlas.radial.size() >= kRadialKept) {
    atlas.radial.erase(atlas.radialOrder.front());
    atlas.radialOrder.pop_front();
  }
  TexturePtr t = MaskRadial(*frame.texture, static_cast<float>(step) / kRadialSteps);
  atlas.radial.emplace(key, t);
  atlas.radialOrder.push_back(std::move(key));
  return t;
}

}  // namespace kelpa
