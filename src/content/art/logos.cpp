/*
 * Paints two logos in code, each from back to front on a clear texture. Shapes are gathered into
 * sets, each set is turned once into a distance field in texture pixels, and that field is then
 * painted several times with different growth, offset and softness to give shadow, rim and fill.
 * Later layers cover earlier ones, so the order of the Paint calls is part of the design. Shapes
 * and circle points have y up, while gradient rows, baselines and shadow offsets count down from
 * the top.
 */
#include "content/art/logos.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/art/logo_shapes.h"

namespace kelpa {
namespace {

using logo::DistanceField;
using logo::LetterStyle;
using logo::LogoMapping;
using logo::Mix;
using logo::Paint;
using logo::ShapeSet;

const Color kNavy{0.02f, 0.08f, 0.18f, 1};
const Color kSunTop{1.0f, 0.95f, 0.62f, 1};
const Color kSunBottom{1.0f, 0.46f, 0.24f, 1};
const Color kLagoon{0.16f, 0.72f, 0.88f, 1};
const Color kDeepSea{0.04f, 0.30f, 0.56f, 1};
const Color kFoam{0.93f, 0.99f, 1.0f, 1};

// Pixels beyond the shapes that the fields keep: enough for the widest outline and shadow.
constexpr float kCutoff = 28;

// Repeat is off so that filtering at one edge of the logo does not pick up pixels from the
// opposite edge.
TexturePtr ClearTexture(int w, int h, const char* name) {
  auto tex = std::make_shared<Texture>(w, h, Color::Clear());
  tex->name = name;
  tex->repeat = false;
  return tex;
}

// A vertical gradient between two rows of the texture.
auto Vertical(Color top, Color bottom, float y0, float y1) {
  // Mix clamps, so rows above y0 keep the top colour and rows below y1 the bottom one. The two
  // rows must differ, as their distance is the divisor.
  return [=](int, int y) { return Mix(top, bottom, (static_cast<float>(y) - y0) / (y1 - y0)); };
}
auto Flat(Color c) {
  return [=](int, int) { return c; };
}

// Shapes in texture pixels with y up from the bottom edge.
LogoMapping PixelsUp(int height) {
  // With a height of 512, a shape point at y = 512 - 292 = 220 lands on row 292, which is why
  // points below are written as H minus a row.
  return {{0, static_cast<float>(height)}, 1, 0};
}

// Cuts a shape to a disc: the larger of two signed distances is negative only where both are. The
// bounds stay as they were, which still holds because the cut can only remove area.
logo::Shape Within(logo::Shape s, Vec2 centre, float radius) {
  // Copied before the member is replaced, so the new function calls the old distance and not
  // itself.
  auto inner = s.distance;
  s.distance = [inner, centre, radius](Vec2 p) {
    return std::max(inner(p), glm::length(p - centre) - radius);
  };
  return s;
}

// A stroked wavy line from x0 to x1 around height y.
void AddSwell(ShapeSet& set, float x0, float x1, float y, float amplitude, float waves, float width) {
  std::vector<Vec2> pts;
  constexpr int kSteps = 48;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    pts.push_back({x0 + (x1 - x0) * t, y + amplitude * std::sin(t * waves * 2 * 3.14159265f)});
  }
  // The zero radius leaves the joints unrounded; the 48 short steps make the curve, about 19 to a
  // wave at 2.5 waves.
  logo::AddPath(set, std::move(pts), width, 0.0f);
}

TexturePtr PaintProductLogo() {
  constexpr int W = 1024, H = 512;
  TexturePtr tex = ClearTexture(W, H, "logo_kelpa");

  // "KELPA": centred, slanted forward.
  LetterStyle big;
  big.stroke = 27;
  big.spacing = 8;
  float wordWidth = 0;
  const ShapeSet kelpa = logo::Word("KELPA", big, &wordWidth);
  const float slant = 0.2f;
  const float scale = 2.2f;
  const float baseline = 300;
  // The slant pushes the cap line right by 0.2 * 100 = 20 units, or 44 pixels at this scale.
  // Adding it to the width centres the leaning word and not just its foot.
  LogoMapping kelpaMap{{(W - scale * (wordWidth + slant * 100)) / 2, baseline}, scale, slant};
  const float capTop = baseline - scale * 100;

  // "PRO SURF" under it, lighter and spaced out.
  LetterStyle small;
  small.stroke = 22;
  small.spacing = 17;
  small.space = 46;
  float tagWidth = 0;
  const ShapeSet tag = logo::Word("PRO SURF", small, &tagWidth);
  const float tagScale = 0.62f;
  const float tagBaseline = 462;
  // Capitals are 0.62 * 100 = 62 pixels tall here, so the line fills rows 400 to 462. The tag's
  // gradient below repeats that 62 and must follow a change of scale.
  LogoMapping tagMap{{(W - tagScale * (tagWidth + slant * 100)) / 2, tagBaseline}, tagScale, slant};

  // The swoosh: a crescent sweeping under the word and rising at both ends, with a foam line on it.
  ShapeSet swoosh, foam;
  {
    const Vec2 a{52, H - 292.0f}, b{540, H - 400.0f}, c{970, H - 240.0f};
    const Vec3 outer = logo::CircleThrough(a, b, c);
    // Both circles pass through a and c, so the crescent tapers to points there. At x = 540 it
    // spans rows 346 to 400, 54 pixels thick.
    const Vec3 inner = logo::CircleThrough(a, {540, H - 346.0f}, c);
    swoosh.Add(logo::Crescent({outer.x, outer.y}, outer.z, {inner.x, inner.y}, inner.z));
    // The foam spans rows 340 to 352 at x = 540, straddling the swoosh's upper edge at row 346.
    // Its ends are pulled in from the swoosh's tips.
    const Vec3 lipOuter = logo::CircleThrough(a + Vec2(40, -4), {540, H - 352.0f}, c + Vec2(-36, -6));
    const Vec3 lipInner = logo::CircleThrough(a + Vec2(40, -4), {540, H - 340.0f}, c + Vec2(-36, -6));
    foam.Add(logo::Crescent({lipOuter.x, lipOuter.y}, lipOuter.z, {lipInner.x, lipInner.y}, lipInner.z));
  }
  const DistanceField swooshField(swoosh, PixelsUp(H), W, H, kCutoff);
  const DistanceField foamField(foam, PixelsUp(H), W, H, kCutoff);
  const DistanceField kelpaField(kelpa, kelpaMap, W, H, kCutoff);
  const DistanceField tagField(tag, tagMap, W, H, kCutoff);

  // Back to front: soft shadows, the swoosh, then the lettering with a white and a navy rim.
  Paint(*tex, swooshField, Flat(kNavy.WithAlpha(0.35f)), 4, {5, 8}, 12);
  // Growth and softness add up to 28 here, all that kCutoff keeps; a wider shadow needs a larger
  // cutoff.
  Paint(*tex, kelpaField, Flat(kNavy.WithAlpha(0.55f)), 14, {7, 10}, 14);
  Paint(*tex, tagField, Flat(kNavy.WithAlpha(0.5f)), 10, {4, 6}, 8);
  Paint(*tex, swooshField, Flat(kFoam), 3.5f);
  Paint(*tex, swooshField, [](int x, int) { return Mix(kLagoon, kDeepSea, static_cast<float>(x) / W); });
  Paint(*tex, foamField, Flat(kFoam.WithAlpha(0.9f)));

  // White grown by 12, then navy by 8, then the fill at its true size: 4 pixels of white stay
  // visible around 8 of navy.
  Paint(*tex, kelpaField, Flat(Color::White()), 12);
  Paint(*tex, kelpaField, Flat(kNavy), 8);
  Paint(*tex, kelpaField, Vertical(kSunTop, kSunBottom, capTop, baseline));
  // A sheen on the upper half of each letter, inset from the edge.
  Paint(*tex, kelpaField,
        Vertical(Color::White().WithAlpha(0.55f), Color::White().WithAlpha(0), capTop, capTop + 110), -6,
        {0, 0}, 3);

  Paint(*tex, tagField, Flat(kNavy), 6);
  Paint(*tex, tagField, Vertical(Color::White(), Color{0.82f, 0.94f, 1, 1}, tagBaseline - 62, tagBaseline));
  tex->Apply();
  return tex;
}

TexturePtr PaintMakerLogo() {
  constexpr int W = 512, H = 512;
  TexturePtr tex = ClearTexture(W, H, "logo_maker");
  const Vec2 centre{256, H - 196.0f};  // y up
  constexpr float kRadius = 150;

  ShapeSet badge, rim, fin, swells, crest;
  badge.Add(logo::Disc(centre, kRadius));
  {
    logo::Shape ring = logo::Disc(centre, kRadius + 10);
    auto outer = ring.distance;
    // Subtracts a smaller disc by negating its distance, leaving a ring from 151 to 160 pixels
    // from the centre. At 155 the two terms are -5 and -4, so the point is inside; at 150 the
    // second is +1, so it is outside.
    ring.distance = [outer, centre](Vec2 p) {
      return std::max(outer(p), -(glm::length(p - centre) - (kRadius + 1)));
    };
    rim.Add(ring);
  }
  {
    // The fin: a convex leading edge, a hollow trailing edge, standing on the water line.
    const float water = centre.y - 18;
    const Vec2 tip{centre.x + 52, centre.y + 112};
    const Vec2 front{centre.x - 78, water}, back{centre.x + 66, water};
    const Vec3 lead = logo::CircleThrough(front, {centre.x - 28, centre.y + 64}, tip);
    const Vec3 trail = logo::CircleThrough(tip, {centre.x + 44, centre.y + 38}, back);
    logo::Shape s;
    // Set by hand, and it must enclose the whole fin: the shape set skips shapes whose bounds are
    // beyond the cutoff.
    s.bounds = {{front.x, water}, {back.x, tip.y}};
    s.distance = [=](Vec2 p) {
      const float inLead = glm::length(p - Vec2(lead.x, lead.y)) - lead.z;
      const float outTrail = -(glm::length(p - Vec2(trail.x, trail.y)) - trail.z);
      // The fin is the overlap of three regions: inside the leading circle, outside the trailing
      // one and above the water line. With y up, water - p.y is negative above the water.
      return std::max({inLead, outTrail, water - p.y});
    };
    fin.Add(s);
    // The crest the fin cuts through, then the swells below it, all kept inside the badge.
    ShapeSet line;
    // The line runs 170 pixels to each side, past the clip radius of 136, so its square ends are
    // cut away by the disc. With 2.5 waves the sine peaks at the middle, under the fin.
    AddSwell(line, centre.x - 170, centre.x + 170, water, 7, 2.5f, 13);
    for (const logo::Shape& l : line.shapes()) crest.Add(Within(l, centre, kRadius - 14));
    ShapeSet lower;
    AddSwell(lower, centre.x - 170, centre.x + 170, water - 40, 6, 2.5f, 10);
    AddSwell(lower, centre.x - 170, centre.x + 170, water - 74, 5, 2.5f, 8);
    for (const logo::Shape& l : lower.shapes()) swells.Add(Within(l, centre, kRadius - 14));
  }

  LetterStyle name;
  name.stroke = 24;
  name.spacing = 10;
  float nameWidth = 0;
  const ShapeSet nameWord = logo::Word("MAKO REEF", name, &nameWidth);
  // Fits the name to 440 pixels, leaving 36 at each side. Changing its letters, stroke or spacing
  // therefore changes its height too, while the baseline stays put.
  const float nameScale = 440 / nameWidth;
  const float nameBaseline = 436;
  LogoMapping nameMap{{(W - nameScale * nameWidth) / 2, nameBaseline}, nameScale, 0};

  LetterStyle studio;
  studio.stroke = 20;
  studio.spacing = 30;
  float studioWidth = 0;
  const ShapeSet studioWord = logo::Word("GAMES", studio, &studioWidth);
  const float studioScale = 0.28f;
  const float studioBaseline = 484;
  // The scale is fixed here, so this line's width follows its text and only the centring adapts.
  LogoMapping studioMap{{(W - studioScale * studioWidth) / 2, studioBaseline}, studioScale, 0};

  const DistanceField badgeField(badge, PixelsUp(H), W, H, kCutoff);
  const DistanceField rimField(rim, PixelsUp(H), W, H, kCutoff);
  const DistanceField finField(fin, PixelsUp(H), W, H, kCutoff);
  const DistanceField crestField(crest, PixelsUp(H), W, H, kCutoff);
  const DistanceField swellField(swells, PixelsUp(H), W, H, kCutoff);
  const DistanceField nameField(nameWord, nameMap, W, H, kCutoff);
  const DistanceField studioField(studioWord, studioMap, W, H, kCutoff);

  // Back to rows counted from the top: the centre is on row 196, so the badge runs from row 46 to
  // 346.
  const float top = H - centre.y - kRadius, bottom = H - centre.y + kRadius;
  Paint(*tex, rimField, Flat(kNavy.WithAlpha(0.45f)), 6, {0, 8}, 14);
  // Also hides the part of the ring's shadow that falls inside the badge.
  Paint(*tex, badgeField, Vertical(kLagoon, kDeepSea, top, bottom));
  Paint(*tex, swellField, Flat(Color{0.55f, 0.88f, 0.98f, 0.75f}));
  Paint(*tex, finField, Flat(kNavy.WithAlpha(0.35f)), 3, {4, 5}, 5);
  // Painted between the fin's shadow and the fin, so the shadow does not dim the foam and the fin
  // stands in front of it.
  Paint(*tex, crestField, Flat(kFoam));
  Paint(*tex, finField, Vertical(Color::White(), Color{0.80f, 0.92f, 1, 1}, top + 40, H - centre.y));
  Paint(*tex, rimField, Vertical(Color::White(), Color{0.78f, 0.90f, 0.97f, 1}, top, bottom));

  Paint(*tex, nameField, Flat(kNavy.WithAlpha(0.5f)), 6, {3, 5}, 8);
  Paint(*tex, nameField, Flat(Color::White()));
  Paint(*tex, studioField, Flat(kLagoon));
  tex->Apply();
  return tex;
}

}  // namespace

TexturePtr ProductLogoTexture() {
  // Painted once, at the first call. Callers share this one texture, so changing its pixels would
  // show wherever the logo is used.
  static const TexturePtr texture = PaintProductLogo();
  return texture;
}

TexturePtr MakerLogoTexture() {
  static const TexturePtr texture = PaintMakerLogo();
  return texture;
}

}  // namespace kelpa
