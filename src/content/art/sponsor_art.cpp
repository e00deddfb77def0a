#include "content/art/sponsor_art.h"

#include <cmath>
#include <vector>

#include "content/art/spot_card_art.h"
#include "frame/global.h"

namespace kelpa {
namespace {

const Color kWax{0.98f, 0.93f, 0.80f, 1};
const Color kWaxShade{0.80f, 0.70f, 0.52f, 1};
const Color kLabel{0.93f, 0.34f, 0.22f, 1};
const Color kLabelDark{0.55f, 0.14f, 0.10f, 1};
const Color kCrest{1.0f, 0.86f, 0.34f, 1};

std::vector<Vec2> RoundedRect(Vec2 centre, Vec2 half, float radius) {
  std::vector<Vec2> points;
  const Vec2 corners[] = {{half.x - radius, half.y - radius},
                          {-(half.x - radius), half.y - radius},
                          {-(half.x - radius), -(half.y - radius)},
                          {half.x - radius, -(half.y - radius)}};
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= 8; ++i) {
      const float a = (static_cast<float>(c) + static_cast<float>(i) / 8.0f) * 1.5707964f;
      points.push_back(centre + corners[c] + radius * Vec2(std::cos(a), std::sin(a)));
    }
  }
  return points;
}

}  // namespace

ArtCanvas PaintSponsorCard(int width, int height) {
  // The beach of Lower Trestles' card: a golden afternoon.
  ArtCanvas canvas = PaintSpotCard(Global::SPOT_TRESTLES, width, height);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // Warm the picture towards the brand's colours and darken its edges, so the bar stands out.
  canvas.Each([&](Vec2 p, Color c) {
    const Vec2 d((p.x / w - 0.5f) * 1.6f, (p.y / h - 0.5f) * 1.6f);
    const float edge = std::min(1.0f, d.x * d.x + d.y * d.y);
    Color warm = ArtCanvas::Mix(c, Color{1.0f, 0.62f, 0.30f, c.a}, 0.22f);
    return ArtCanvas::Scale(warm, 1.0f - 0.45f * edge);
  });
  const float s = h / 720.0f;
  const Vec2 centre(w * 0.5f, h * 0.47f);
  // A glow behind the bar, as if the sun stood right behind it.
  canvas.Ellipse(centre, Vec2(420, 300) * s, Color{1.0f, 0.85f, 0.5f, 0.45f}, 200 * s);
  // The bar's shadow on the sand, the bar, and its lit top face.
  canvas.FillPolygon(RoundedRect(centre + Vec2(18, 26) * s, Vec2(250, 130) * s, 40 * s),
                     Color{0, 0, 0, 0.35f});
  canvas.FillPolygon(RoundedRect(centre, Vec2(250, 130) * s, 40 * s), [&](Vec2 p) {
    return ArtCanvas::Mix(kWax, kWaxShade, (p.y - (centre.y - 130 * s)) / (260 * s));
  });
  // The label band around the bar with the brand's bird: a crest of three strokes.
  canvas.FillPolygon(RoundedRect(centre + Vec2(0, 10) * s, Vec2(251, 62) * s, 12 * s), [&](Vec2 p) {
    return ArtCanvas::Mix(kLabel, kLabelDark, (p.y - (centre.y - 52 * s)) / (124 * s));
  });
  const Vec2 bird = centre + Vec2(0, 10) * s;
  canvas.Stroke({bird + Vec2(-90, 10) * s, bird + Vec2(-40, -28) * s, bird + Vec2(0, 4) * s,
                 bird + Vec2(40, -28) * s, bird + Vec2(90, 10) * s},
                9 * s, kCrest, 1.5f);
  canvas.Ellipse(bird + Vec2(0, 30) * s, Vec2(70, 7) * s, Color{1, 1, 1, 0.5f}, 3 * s);
  // Highlights along the top edge.
  canvas.Stroke({centre + Vec2(-210, -112) * s, centre + Vec2(200, -112) * s}, 5 * s, Color{1, 1, 1, 0.6f},
                3);
  return canvas;
}

TexturePtr SponsorCardPicture() {
  static TexturePtr picture = PaintSponsorCard(1280, 720).ToTexture("sponsor_card");
  return picture;
}

}  // namespace kelpa
