#include "content/art/spot_card_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/global.h"
#include "platform/render/sky_geometry.h"

namespace kelpa {
namespace {

constexpr int kSpots = Global::SPOT_COUNT;

struct CardLook {
  SpotWaveStyle style;
  bool mirrored;    // the wave runs the other way across the card
  int backdrop;     // the skyline of the spot's ride scene (its SkyBackdrop kind)
  float landShift;  // degrees from the skyline's centre to the card's middle
  Color skyTop, skyHorizon;
  Color sun;     // the sun's glow; alpha is its strength
  Vec2 sunAt;    // fractions of the picture
  float clouds;  // 0 clear .. 1 overcast
  Color seaFar, seaNear;
  Color waveLit;   // the thin crest with the sun through it
  Color waveDeep;  // the foot of the face
  Color sand;      // the beach, where one shows
  Color suit;      // the rider's top
  uint32_t seed;
};

// Times of day and water by spot: a bright Queensland noon, a tropical reef, a crisp Cape morning,
// a golden Californian afternoon, Hawaiian blue, a warm Rio evening and an Atlantic grey.
const std::array<CardLook, kSpots> kLooks = {{
    {SpotWaveStyle::Point,
     false,
     1,
     -45,
     {0.16f, 0.46f, 0.84f, 1},
     {0.72f, 0.88f, 0.97f, 1},
     {1, 0.97f, 0.86f, 0.8f},
     {0.22f, 0.10f},
     0.30f,
     {0.10f, 0.48f, 0.62f, 1},
     {0.03f, 0.30f, 0.44f, 1},
     {0.40f, 0.90f, 0.84f, 1},
     {0.02f, 0.30f, 0.42f, 1},
     {0.92f, 0.84f, 0.64f, 1},
     {0.95f, 0.80f, 0.10f, 1},
     11},
    {SpotWaveStyle::Barrel,
     false,
     2,
     -10,
     {0.08f, 0.34f, 0.76f, 1},
     {0.66f, 0.86f, 0.95f, 1},
     {1, 0.96f, 0.85f, 0.7f},
     {0.84f, 0.08f},
     0.45f,
     {0.06f, 0.46f, 0.58f, 1},
     {0.02f, 0.30f, 0.40f, 1},
     {0.34f, 0.92f, 0.80f, 1},
     {0.01f, 0.26f, 0.33f, 1},
     {0.90f, 0.84f, 0.70f, 1},
     {0.98f, 0.85f, 0.12f, 1},
     23},
    {SpotWaveStyle::Point,
     true,
     3,
     30,
     {0.30f, 0.50f, 0.78f, 1},
     {0.94f, 0.86f, 0.74f, 1},
     {1, 0.90f, 0.70f, 0.9f},
     {0.12f, 0.30f},
     0.20f,
     {0.12f, 0.34f, 0.46f, 1},
     {0.03f, 0.18f, 0.28f, 1},
     {0.34f, 0.66f, 0.66f, 1},
     {0.02f, 0.18f, 0.26f, 1},
     {0.86f, 0.78f, 0.62f, 1},
     {0.90f, 0.22f, 0.18f, 1},
     37},
    {SpotWaveStyle::Peaks,
     false,
     4,
     -20,
     {0.24f, 0.48f, 0.82f, 1},
     {0.97f, 0.87f, 0.68f, 1},
     {1, 0.86f, 0.60f, 0.9f},
     {0.80f, 0.26f},
     0.25f,
     {0.12f, 0.38f, 0.50f, 1},
     {0.04f, 0.24f, 0.34f, 1},
     {0.38f, 0.74f, 0.70f, 1},
     {0.03f, 0.22f, 0.30f, 1},
     {0.60f, 0.54f, 0.46f, 1},
     {0.15f, 0.55f, 0.95f, 1},
     41},
    {SpotWaveStyle::Barrel,
     true,
     5,
     0,
     {0.10f, 0.40f, 0.86f, 1},
     {0.72f, 0.90f, 0.98f, 1},
     {1, 0.97f, 0.88f, 0.75f},
     {0.20f, 0.09f},
     0.35f,
     {0.06f, 0.40f, 0.62f, 1},
     {0.02f, 0.24f, 0.44f, 1},
     {0.30f, 0.84f, 0.94f, 1},
     {0.01f, 0.20f, 0.40f, 1},
     {0.92f, 0.86f, 0.72f, 1},
     {0.92f, 0.16f, 0.16f, 1},
     53},
    {SpotWaveStyle::Peaks,
     true,
     6,
     8,
     {0.26f, 0.38f, 0.72f, 1},
     {0.99f, 0.76f, 0.56f, 1},
     {1, 0.78f, 0.50f, 1.0f},
     {0.70f, 0.30f},
     0.35f,
     {0.14f, 0.38f, 0.46f, 1},
     {0.04f, 0.22f, 0.30f, 1},
     {0.40f, 0.74f, 0.66f, 1},
     {0.03f, 0.20f, 0.28f, 1},
     {0.92f, 0.78f, 0.54f, 1},
     {0.20f, 0.80f, 0.35f, 1},
     67},
    {SpotWaveStyle::Peaks,
     false,
     7,
     0,
     {0.40f, 0.54f, 0.70f, 1},
     {0.84f, 0.87f, 0.88f, 1},
     {1, 0.96f, 0.90f, 0.45f},
     {0.30f, 0.16f},
     0.70f,
     {0.10f, 0.33f, 0.40f, 1},
     {0.03f, 0.18f, 0.25f, 1},
     {0.34f, 0.62f, 0.62f, 1},
     {0.02f, 0.17f, 0.24f, 1},
     {0.86f, 0.82f, 0.72f, 1},
     {0.10f, 0.80f, 0.85f, 1},
     79},
}};

const CardLook& LookOf(int spotNo) {
  return kLooks[static_cast<size_t>(std::clamp(spotNo, 0, kSpots - 1))];
}

Color Mix(Color a, Color b, float t) {
  return ArtCanvas::Mix(a, b, t);
}
Color Scale(Color c, float k) {
  return ArtCanvas::Scale(c, k);
}
float Sq(float x) {
  return x * x;
}

const Color kFoam{0.95f, 0.97f, 1.0f, 1};

// A pinhole camera over the water: x across, y up, z away from the eye (metres).
struct View {
  float w, h;
  float horizon;  // row of the horizon
  float focal;    // pixels per metre at a metre's distance
  float eye;      // height of the eye over the water
  float middle;   // column straight ahead

  Vec2 At(float x, float y, float z) const {
    return {middle + x * focal / z, horizon + (eye - y) * focal / z};
  }
  float DepthAtRow(float row) const { return eye * focal / std::max(row - horizon, 0.35f); }
};

// Points along a Catmull-Rom spline through `knots`.
std::vector<Vec2> Curve(const std::vector<Vec2>& knots, int steps) {
  std::vector<Vec2> out;
  for (size_t i = 0; i + 1 < knots.size(); ++i) {
    const Vec2 p0 = knots[i == 0 ? 0 : i - 1], p1 = knots[i], p2 = knots[i + 1];
    const Vec2 p3 = knots[std::min(i + 2, knots.size() - 1)];
    for (int s = 0; s < steps; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(steps), t2 = t * t, t3 = t2 * t;
      out.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                            (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
    }
  }
  out.push_back(knots.back());
  return out;
}

// The row of a curve (increasing in x) at every column of the picture; `outside` beyond its ends.
std::vector<float> RowsOf(const std::vector<Vec2>& curve, int width, float outside) {
  std::vector<float> rows(static_cast<size_t>(width), outside);
  size_t j = 0;
  for (int x = 0; x < width; ++x) {
    const float cx = static_cast<float>(x) + 0.5f;
    while (j + 1 < curve.size() && curve[j + 1].x < cx) ++j;
    if (j + 1 >= curve.size() || cx < curve[j].x) continue;
    const Vec2 a = curve[j], b = curve[j + 1];
    const float t = b.x > a.x ? (cx - a.x) / (b.x - a.x) : 0.0f;
    rows[static_cast<size_t>(x)] = a.y + (b.y - a.y) * t;
  }
  return rows;
}

// ---- Sky, skyline and sea ----

void PaintSky(ArtCanvas& c, const CardLook& k, const View& v) {
  const Vec2 sun(k.sunAt.x * v.w, k.sunAt.y * v.h);
  c.Each([&](Vec2 p, Color) {
    const float t = std::clamp(p.y / v.horizon, 0.0f, 1.0f);
    Color col = Mix(k.skyTop, k.skyHorizon, std::pow(t, 1.6f));
    const float d = glm::length(p - sun) / v.w;
    col = Mix(col, k.sun.WithAlpha(1), k.sun.a * (0.45f * std::exp(-d * 7) + 0.55f * std::exp(-d * 45)));
    if (k.clouds > 0 && t < 1) {
      // Stretched noise, flatter towards the horizon as clouds far off are seen edge on.
      const Vec2 q(p.x / (v.w * 0.17f), p.y * (1 + 3.0f * t) / (v.w * 0.06f));
      const float n = ArtFbm(q, 4, k.seed);
      const float threshold = 0.66f - 0.26f * k.clouds;
      const float cover = SmoothStep(threshold, threshold + 0.14f, n);
      if (cover > 0) {
        const float lit = SmoothStep(threshold, threshold + 0.35f, ArtFbm(q - Vec2(0.04f, 0.10f), 4, k.seed));
        Color cloud = Mix(Mix(k.skyTop, Color{0.62f, 0.66f, 0.74f, 1}, 0.6f), Color{1, 0.99f, 0.96f, 1},
                          0.45f + 0.55f * lit);
        cloud = Mix(cloud, k.skyHorizon, 0.55f * t);
        col = Mix(col, cloud, cover * 0.92f);
      }
    }
    return col.WithAlpha(1);
  });
}

// The spot's land on the horizon, seen through a long lens so it stands out on a small card.
void PaintSkyline(ArtCanvas& c, const CardLook& k, const View& v) {
  const float focal = 2.1f * v.h;
  const float centre = BackdropCentre(k.backdrop) + k.landShift;
  for (int x = 0; x < c.width(); ++x) {
    const float dx = (static_cast<float>(x) + 0.5f - v.middle) / focal;
    const BackdropSample land = BackdropAt(k.backdrop, centre + std::atan(dx) * math::kRad2Deg);
    if (land.top <= 0) continue;
    const float height = std::tan(land.top * math::kDeg2Rad) * focal;
    const float top = v.horizon - height;
    for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(v.horizon) + 1; ++y) {
      const float cover = std::clamp(static_cast<float>(y) + 1 - top, 0.0f, 1.0f);
      const float up = std::clamp((v.horizon - static_cast<float>(y)) / std::max(height, 1.0f), 0.0f, 1.0f);
      const float grain = ArtFbm(Vec2(static_cast<float>(x) / 7, static_cast<float>(y) / 4), 3, k.seed + 7);
      Color ground = Scale(land.color, 0.82f + 0.36f * grain + 0.18f * up);
      // Whitewashed houses along the top of the Atlantic cliffs.
      if (k.backdrop == 7 && up > 0.55f && ArtNoise(Vec2(static_cast<float>(x) / 5, 0.5f), k.seed) > 0.52f) {
        ground = Mix(ground, Color{0.93f, 0.90f, 0.84f, 1}, 0.7f);
      }
      // More haze at the foot, where the air is thickest, as on the ride scene's skyline.
      c.Paint(x, y, Mix(ground, k.skyHorizon, 0.72f - 0.34f * up), cover);
    }
  }
}

void PaintSea(ArtCanvas& c, const CardLook& k, const View& v) {
  const float sunX = k.sunAt.x * v.w;
  c.Each([&](Vec2 p, Color old) {
    const float cover = std::clamp(p.y - v.horizon + 0.5f, 0.0f, 1.0f);
    if (cover <= 0) return old;
    const float d = (p.y - v.horizon) / (v.h - v.horizon);
    const float z = v.DepthAtRow(p.y);
    const float x = (p.x - v.middle) * z / v.focal;
    Color col = Mix(Mix(k.skyHorizon, k.seaFar, 0.55f), k.seaFar, SmoothStep(0, 0.10f, d));
    col = Mix(col, k.seaNear, SmoothStep(0.06f, 1.0f, d));
    // Lines of swell far out, and ripples nearer, both faded where they would only shimmer.
    if (z < 220) {
      const float swell = std::sin(z * 0.45f + 6 * ArtNoise(Vec2(x * 0.02f, z * 0.05f), k.seed + 2));
      col = Scale(col, 1 + swell * 0.05f * (1 - SmoothStep(60, 220, z)));
    }
    const float n = z < 160 ? ArtFbm(Vec2(x * 0.20f, z * 0.75f), 3, k.seed + 3) : 0.5f;
    col = Scale(col, 1 + (n - 0.5f) * 0.40f * (1 - SmoothStep(20, 160, z)));
    // The sky in the water, strongest far off.
    col = Mix(col, k.skyHorizon, 0.30f * (1 - SmoothStep(0, 0.30f, d)) * (0.5f + n));
    // Glints under the sun, growing towards the eye.
    const float size = 1 + 5 * d;
    const float column =
        std::exp(-Sq((p.x - sunX) / ((0.05f + 0.15f * d) * v.w))) * k.sun.a * (1 - SmoothStep(0.3f, 1.0f, d));
    if (column > 0.01f) {
      // Two grains multiplied: bright only where both peak, as short flat dashes.
      const Vec2 q(p.x / (3 * size), p.y / (0.8f * size));
      const float glint =
          std::pow(ArtNoise(q, k.seed + 5) * ArtNoise(q * 1.7f + Vec2(3.1f, 7.7f), k.seed + 6), 5.0f) * 12;
      col = Mix(col, Color{1, 0.98f, 0.90f, 1}, std::min(1.0f, column * glint));
    }
    return Mix(old, col.WithAlpha(1), cover);
  });
}

// ---- Water shapes ----

// The face of a wave at `v` (0 crest .. 1 foot): see-through and bright at the top, deep at the
// foot, with lines running along it.
Color FaceColor(const CardLook& k, Vec2 p, float v, float lineScale) {
  Color col = Mix(k.waveLit, k.waveDeep, SmoothStep(0.0f, 0.8f, v));
  const float lines = ArtNoise(Vec2(p.x / (60 * lineScale), v * 10), k.seed + 11);
  col = Scale(col, 0.88f + 0.22f * lines);
  return Mix(col, k.seaNear, SmoothStep(0.75f, 1.0f, v) * 0.6f);
}

// White water: bright where thick, blue-grey in its hollows.
Color FoamColor(const CardLook& k, Vec2 p, float scale) {
  const float n = ArtFbm(p / (9 * scale), 3, k.seed + 17);
  return Mix(Mix(k.waveDeep, Color{0.70f, 0.80f, 0.86f, 1}, 0.7f), kFoam, 0.45f + 0.75f * n);
}

// One wave seen face on, column by column: its face from crest to foot and the white water over
// it (rows foamTop..foamBottom; none where the bottom is not below the top). `shine` is the light
// on its crest.
struct WaveColumn {
  float crest = 0, foot = 0;
  float foamTop = 0, foamBottom = 0;
};

void PaintWaveColumns(ArtCanvas& c, const CardLook& k, const std::vector<WaveColumn>& cols, float scale,
                      float shine = 0.35f) {
  for (int x = 0; x < c.width(); ++x) {
    const WaveColumn& w = cols[static_cast<size_t>(x)];
    if (w.foot > w.crest + 0.5f) {
      const float span = w.foot - w.crest;
      for (int y = static_cast<int>(std::floor(w.crest)); y <= static_cast<int>(std::ceil(w.foot)); ++y) {
        const float top = std::clamp(static_cast<float>(y) + 1 - w.crest, 0.0f, 1.0f);
        const float v = std::clamp((static_cast<float>(y) + 0.5f - w.crest) / span, 0.0f, 1.0f);
        const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        // The lip catches the light.
        const Color col = Mix(FaceColor(k, p, v, scale), kFoam, shine * (1 - SmoothStep(0, 0.07f, v)));
        c.Paint(x, y, col, top * (1 - SmoothStep(0.82f, 1.0f, v)));
      }
    }
    if (w.foamBottom > w.foamTop + 0.5f) {
      const float span = w.foamBottom - w.foamTop;
      for (int y = static_cast<int>(std::floor(w.foamTop)); y <= static_cast<int>(std::ceil(w.foamBottom));
           ++y) {
        const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const float v = (p.y - w.foamTop) / span;
        const float top = std::clamp(static_cast<float>(y) + 1 - w.foamTop, 0.0f, 1.0f);
        // Thick above, torn into streaks and holes towards its lower edge.
        const float tear = ArtFbm(Vec2(p.x / (8 * scale), p.y / (4 * scale)), 3, k.seed + 29);
        const float density = 1 - SmoothStep(0.35f, 1.0f, v + (0.5f - tear) * 0.9f);
        const Color col = Mix(FoamColor(k, p, scale), k.waveDeep, 0.25f * SmoothStep(0.5f, 1.0f, v));
        c.Paint(x, y, col, top * std::clamp(density * 1.4f, 0.0f, 1.0f));
      }
    }
  }
}

// White water tumbling over a stretch of a wave (columns x0..x1): a heaped mass from its top
// `edges(x).x` down to `edges(x).y`, lumpy along the top, lit from above, torn where it thins out
// below, thinner towards both ends of the stretch unless it stands on the water (`grounded`).
// `grain` is the size of its lumps in pixels.
void PaintFoamMass(ArtCanvas& c, const CardLook& k, float x0, float x1,
                   const std::function<Vec2(float)>& edges, float grain, uint32_t seed,
                   bool grounded = false) {
  const Color shadow = Mix(k.waveDeep, Color{0.60f, 0.70f, 0.80f, 1}, 0.70f);
  const Vec2 light = glm::normalize(Vec2(-0.5f, -1.0f));  // towards the sun, high on the left
  // Billows: rounded lumps with creases between them, each octave turned so no grid shows.
  const auto heap = [&](Vec2 q) {
    float sum = 0, amp = 0.5f, total = 0;
    for (int o = 0; o < 3; ++o, amp *= 0.5f) {
      sum += amp * std::fabs(2 * ArtNoise(q, seed + static_cast<uint32_t>(o) * 31U) - 1);
      total += amp;
      q = Vec2(q.x * 1.6f - q.y * 1.2f, q.x * 1.2f + q.y * 1.6f) + Vec2(5.3f, 1.7f);
    }
    return sum / total;
  };
  for (int x = std::max(0, static_cast<int>(x0)); x <= std::min(c.width() - 1, static_cast<int>(x1)); ++x) {
    const float fx = static_cast<float>(x) + 0.5f;
    Vec2 e = edges(fx);
    // Fading towards both ends of the stretch, so it never ends in a wall.
    const float reach = 0.25f * (x1 - x0);
    const float ends = SmoothStep(x0, x0 + reach, fx) * (1 - SmoothStep(x1 - reach, x1, fx));
    if (!grounded) e.y = e.x + (e.y - e.x) * (0.25f + 0.75f * ends);
    const float span = e.y - e.x;
    if (span <= 1) continue;
    // Lumps along the top: a heap of rounded billows.
    const float lumps = ArtFbm(Vec2(fx / (grain * 1.5f), 0.5f), 3, seed + 1);
    const float top = e.x - std::min(span * 0.16f, grain * 2.5f) * lumps;
    for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(e.y)); ++y) {
      const Vec2 p(fx, static_cast<float>(y) + 0.5f);
      const Vec2 q = p / grain;
      const float h0 = heap(q), hx = heap(q + Vec2(0.3f, 0)), hy = heap(q + Vec2(0, 0.3f));
      const float lit = glm::dot(Vec2(hx - h0, hy - h0) * 1.6f, light);
      // The big billows: lit on top, in shadow below.
      const float coarse = heap(q * 0.3f + Vec2(9.1f, 3.7f));
      const float v = (p.y - top) / (e.y - top);
      const float density = (1 - SmoothStep(0.55f, 1.0f, v + (0.35f - h0) * 0.8f)) * ends;
      // Bubbly along the top edge, never a ruled line.
      const float rim = SmoothStep(0.0f, 0.5f, (p.y - top) / grain + h0 - 0.25f);
      const float cover = rim * std::clamp(density * 1.6f - (1 - ends) * 0.5f, 0.0f, 1.0f);
      if (cover <= 0) continue;
      const float bright = 0.42f + lit + 0.7f * h0 + 0.45f * (coarse - 0.35f) - 0.35f * v;
      const Color col = Mix(shadow, kFoam, std::clamp(bright, 0.0f, 1.0f));
      c.Paint(x, y, col, cover);
    }
  }
}

// The lace of old foam on the water between `top` and `bottom` rows: thin bright threads, their
// mesh wider towards the eye.
void PaintFoamLace(ArtCanvas& c, const CardLook& k, const View& v, float top, float bottom, float amount) {
  c.Each([&](Vec2 p, Color old) {
    if (p.y < top || p.y > bottom) return old;
    const float d = std::clamp((p.y - v.horizon) / (v.h - v.horizon), 0.0f, 1.0f);
    const Vec2 q(p.x / (12 + 50 * d), p.y / (3 + 14 * d));
    const float ridge = 1 - std::fabs(2 * ArtFbm(q, 2, k.seed + 61) - 1);
    const float edge = SmoothStep(top, top + 8, p.y) * (1 - SmoothStep(bottom - 8, bottom, p.y));
    return Mix(old, kFoam.WithAlpha(1), SmoothStep(0.94f, 0.99f, ridge) * amount * edge);
  });
}

// A rider on the face, `height` pixels tall standing, heading left (or right when `right`);
// `crouch` (0..1) folds the rider down as in the tube.
void PaintRider(ArtCanvas& c, const CardLook& k, Vec2 feet, float height, bool right, float crouch = 0) {
  const float s = right ? -1.0f : 1.0f;
  const float drop = 1 - 0.3f * crouch;
  const auto at = [&](float x, float y) { return feet + Vec2(-x * s * height, -y * drop * height); };
  // The board, tilted on its rail.
  std::vector<Vec2> board;
  for (int i = 0; i < 24; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 24;
    const Vec2 local(std::cos(a) * 0.50f, std::sin(a) * 0.06f);
    const float tilt = -0.20f * s;
    board.push_back(feet + height * Vec2(local.x * std::cos(tilt) - local.y * std::sin(tilt),
                                         local.x * std::sin(tilt) + local.y * std::cos(tilt) + 0.03f));
  }
  c.FillPolygon(board, Color{0.97f, 0.96f, 0.92f, 1});
  const Color skin{0.55f, 0.36f, 0.24f, 1}, shorts{0.10f, 0.12f, 0.18f, 1};
  const float limb = 0.065f * height;
  const Vec2 hip = at(0.04f, 0.44f), shoulder = at(0.14f + 0.10f * crouch, 0.72f);
  // Knees bent, the front foot forward; the body leans into the turn.
  c.Stroke({at(-0.20f, 0.02f), at(-0.04f, 0.22f), hip}, limb, shorts);
  c.Stroke({at(0.20f, 0.0f), at(0.26f, 0.22f), hip}, limb, shorts);
  c.Stroke({hip, shoulder}, 0.095f * height, k.suit);
  c.Stroke({shoulder, at(0.30f, 0.60f), at(0.42f, 0.48f)}, limb * 0.75f, skin);
  c.Stroke({shoulder, at(-0.02f, 0.58f), at(-0.18f, 0.50f)}, limb * 0.75f, skin);
  c.Ellipse(shoulder + Vec2(-0.05f * s * height, -0.12f * drop * height), Vec2(0.07f, 0.08f) * height,
            Color{0.16f, 0.10f, 0.06f, 1});
}

// ---- The three kinds of wave ----

// A hollow barrel seen from the channel: the shoulder on the left, the tube in the middle with its
// lip pitching over it, the broken wave on the right.
void PaintBarrel(ArtCanvas& c, const CardLook& k, const View& v, float tallness) {
  const float w = v.w, h = v.h, foot = 0.80f * h, scale = h / 500;
  const auto row = [&](float frac) { return foot - (foot - frac * h) * tallness; };
  const std::vector<Vec2> crest = Curve({{-0.04f * w, row(0.72f)},
                                         {0.12f * w, row(0.63f)},
                                         {0.25f * w, row(0.47f)},
                                         {0.36f * w, row(0.29f)},
                                         {0.46f * w, row(0.19f)},
                                         {0.56f * w, row(0.165f)},
                                         {0.68f * w, row(0.19f)},
                                         {0.84f * w, row(0.23f)},
                                         {1.04f * w, row(0.28f)}},
                                        24);
  const std::vector<float> crestRows = RowsOf(crest, c.width(), foot);
  const auto crestAt = [&](float x) {
    return crestRows[static_cast<size_t>(std::clamp(static_cast<int>(x), 0, c.width() - 1))];
  };
  const float top = row(0.165f);
  const Vec2 tube(0.505f * w, foot - 0.41f * (foot - top));
  const Vec2 radii(0.088f * w, 0.37f * (foot - top));
  const Color dark = Mix(k.waveDeep, Color{0.01f, 0.05f, 0.07f, 1}, 0.55f);

  // The wave's body, running out into the channel on the left.
  std::vector<WaveColumn> body(static_cast<size_t>(c.width()));
  for (int x = 0; x < c.width(); ++x) {
    body[static_cast<size_t>(x)].crest = crestRows[static_cast<size_t>(x)];
    body[static_cast<size_t>(x)].foot = foot + 0.02f * h;
  }
  PaintWaveColumns(c, k, body, scale * 1.6f);
  // The face under the lip lies in its shadow.
  c.Ellipse(tube + Vec2(-0.8f * radii.x, 0.15f * radii.y), radii * Vec2(1.2f, 1.0f), dark.WithAlpha(0.30f),
            radii.x * 0.9f);
  // Lines along the shoulder's face, and the light on its lip.
  for (int i = 1; i <= 5; ++i) {
    const float f = 0.13f * static_cast<float>(i);
    std::vector<Vec2> line;
    for (float x = 0; x <= tube.x - radii.x * 1.2f; x += 6) {
      const float cr = crestAt(x);
      line.emplace_back(x, cr + (foot - cr) * f + 3 * scale * std::sin(x * 0.02f / scale + f * 9));
    }
    c.Stroke(line, 1.0f * scale, Color{1, 1, 1, 0.08f + 0.02f * static_cast<float>(i)}, 1);
  }
  std::vector<Vec2> lipLight;
  for (float x = 0.18f * w; x <= 0.60f * w; x += 4) lipLight.emplace_back(x, crestAt(x) + 1.5f * scale);
  c.Stroke(lipLight, 1.4f * scale, kFoam.WithAlpha(0.55f), 1.5f);

  // The tube: dark under the lip, lit deeper in where light comes through the far end, the water
  // spinning round its walls.
  const Vec2 eye = tube + Vec2(0.40f * radii.x, 0.30f * radii.y);
  std::vector<Vec2> opening;
  for (const Vec2 q : Curve({{0.15f, -1.0f},
                             {-0.55f, -0.88f},
                             {-0.95f, -0.30f},
                             {-0.95f, 0.45f},
                             {-0.55f, 0.95f},
                             {0.30f, 1.0f},
                             {0.95f, 0.70f},
                             {1.0f, 0.0f},
                             {0.75f, -0.75f},
                             {0.15f, -1.0f}},
                            10)) {
    opening.push_back(tube + q * radii);
  }
  c.FillPolygon(opening, [&](Vec2 p) {
    const float d = glm::length((p - eye) / radii);
    return Mix(Mix(k.waveLit, k.waveDeep, 0.40f), dark, SmoothStep(0.05f, 0.95f, d));
  });
  for (int i = 0; i < 3; ++i) {
    std::vector<Vec2> wall;
    const float f = 0.88f - 0.16f * static_cast<float>(i);
    for (int j = 0; j <= 30; ++j) {
      const float a = (120 + 200 * static_cast<float>(j) / 30) * math::kDeg2Rad;
      wall.push_back(eye + Vec2(std::cos(a), -std::sin(a)) * radii * f * Vec2(1.1f, 1.0f));
    }
    c.Stroke(wall, 1.2f * scale, k.waveLit.WithAlpha(0.10f), 2);
  }
  c.Ellipse(eye, radii * 0.35f, k.waveLit.WithAlpha(0.35f), radii.x * 0.3f);

  // The lip: a curtain pitching over the tube's open side and falling into the water in front,
  // thin where it leaves the crest and thick where it lands.
  std::vector<Vec2> outer, inner;
  for (int i = 0; i <= 48; ++i) {
    const float deg = 95 + 140 * static_cast<float>(i) / 48;
    const float a = deg * math::kDeg2Rad;
    const float thick = 0.075f * h * tallness * SmoothStep(95, 200, deg);
    const Vec2 dir(std::cos(a), -std::sin(a));
    outer.push_back(tube + dir * (radii * 1.02f + Vec2(thick * 1.15f, thick * 0.6f)));
    inner.push_back(tube + dir * radii * 0.97f);
  }
  std::vector<Vec2> curtain = outer;
  curtain.insert(curtain.end(), inner.rbegin(), inner.rend());
  for (Vec2& p : curtain) p.y = std::min(p.y, foot + 0.01f * h);
  const float lipTop = tube.y - radii.y;
  c.FillPolygon(curtain, [&](Vec2 p) {
    const float t = std::clamp((p.y - lipTop) / (foot - lipTop), 0.0f, 1.0f);
    Color col = Mix(k.waveLit, Mix(k.waveLit, k.waveDeep, 0.30f), t);
    col = Mix(col, kFoam, SmoothStep(0.72f, 1.0f, t) * 0.85f);
    return col.WithAlpha(0.92f);
  });
  std::vector<Vec2> edge(outer.begin() + 8, outer.end());
  for (Vec2& p : edge) p.y = std::min(p.y, foot);
  c.Stroke(edge, 1.4f * scale, kFoam.WithAlpha(0.75f), 1.5f);

  // The broken wave on the right: a heap of white water over the face, reaching in over the
  // tube's far side, and the mist blown back over it.
  const float broken = tube.x + 0.55f * radii.x;
  const auto heaped = [&](float x) {
    // A rounded front where it rolls into the tube, then the crest.
    const float t = std::pow(SmoothStep(broken, broken + 0.22f * w, x), 0.5f);
    return Vec2(foot - (foot - (crestAt(x) - 0.03f * h)) * t, foot + 0.03f * h);
  };
  PaintFoamMass(c, k, broken, 1.4f * w, heaped, 30 * scale, k.seed + 1, true);
  for (float x = broken + 0.05f * w; x < 1.05f * w; x += 0.05f * w) {
    const float r = (0.05f + 0.05f * ArtNoise(Vec2(x * 0.01f, 1.5f), k.seed)) * h;
    c.Ellipse(Vec2(x + 0.02f * w, crestAt(x) - 0.6f * r), Vec2(r * 1.6f, r), kFoam.WithAlpha(0.18f),
              r * 0.8f);
  }

  // Where the lip lands: white water bursting up, and the lace of foam over the reef in front.
  const Vec2 landing = inner.back();
  const auto burst = [&](float x) {
    const float t = 1 - std::fabs(x - landing.x - 0.02f * w) / (0.07f * w);
    return Vec2(foot - 0.08f * h * std::max(0.0f, t), foot + 0.015f * h);
  };
  PaintFoamMass(c, k, landing.x - 0.05f * w, landing.x + 0.09f * w, burst, 14 * scale, k.seed + 9, true);
  PaintFoamLace(c, k, v, foot + 0.03f * h, h, 0.20f);

  // A rider deep in the tube, set off by a bright top.
  PaintRider(c, k, tube + Vec2(-0.30f * radii.x, 0.84f * radii.y), 0.52f * radii.y, false, 1);
}

// Long lines peeling down a point, seen from the rocks: the broken wave far off by the headland,
// the curl, and the clean wall running towards the eye.
void PaintPoint(ArtCanvas& c, const CardLook& k, const View& v, float waveHeight) {
  const float scale = v.h / 500;
  // A line on the water from near the eye out to the point, (x, z) in metres; u runs evenly
  // across the picture from its near end to its far end.
  struct Line {
    Vec2 nearEnd, farEnd;
    float height;   // of the unbroken swell
    float breakAt;  // u of the curl; beyond it the wave has broken (1 or more: unbroken)
  };
  const std::vector<Line> lines = {
      {{-40, 45}, {95, 320}, waveHeight * 0.85f, 2},
      {{-20, 20}, {85, 220}, waveHeight * 0.95f, 2},
      {{-6, 6}, {70, 150}, waveHeight, 0.50f},
  };
  for (const Line& line : lines) {
    const Vec2 a = v.At(line.nearEnd.x, 0, line.nearEnd.y), b = v.At(line.farEnd.x, 0, line.farEnd.y);
    const auto depthAt = [&](float u) { return 1 / ((1 - u) / line.nearEnd.y + u / line.farEnd.y); };
    const auto xAt = [&](float u) { return a.x + (b.x - a.x) * u; };
    const auto uAt = [&](float x) { return (x - a.x) / (b.x - a.x); };
    const auto heightAt = [&](float u) {
      float hgt =
          line.height * (0.30f + 0.70f * std::pow(SmoothStep(0, std::min(line.breakAt, 1.0f), u), 0.7f));
      if (line.breakAt >= 1) hgt = line.height * SmoothStep(0, 0.35f, u);
      if (u > line.breakAt) hgt = line.height * (0.85f - 0.25f * (u - line.breakAt));
      // The swell wraps round the point and fades out.
      return hgt * (1 - SmoothStep(0.88f, 1.0f, u));
    };
    const auto footAt = [&](float u) { return v.horizon + v.eye * v.focal / depthAt(u); };
    const auto crestAt = [&](float u) { return v.horizon + (v.eye - heightAt(u)) * v.focal / depthAt(u); };
    std::vector<WaveColumn> cols(static_cast<size_t>(c.width()));
    for (int x = 0; x < c.width(); ++x) {
      const float u = uAt(static_cast<float>(x) + 0.5f);
      if (u < 0 || u > 1) continue;
      WaveColumn& col = cols[static_cast<size_t>(x)];
      col.foot = footAt(u);
      col.crest = crestAt(u);
      if (u > line.breakAt) {
        const float face = col.foot - col.crest, since = std::min(1.0f, (u - line.breakAt) * 9);
        col.foamTop = col.crest + face * 0.05f;
        col.foamBottom = col.foot + face * 0.50f * since;
      }
    }
    const bool main = line.breakAt < 1;
    PaintWaveColumns(c, k, cols, scale * (main ? 1.0f : 0.4f), main ? 0.35f : 0.12f);
    if (!main) continue;

    const float ub = line.breakAt;
    // Lines along the clean wall.
    for (const float f : {0.22f, 0.40f, 0.58f, 0.74f}) {
      std::vector<Vec2> streak;
      for (float u = 0.0f; u < ub - 0.03f; u += 0.01f) {
        streak.emplace_back(xAt(u), crestAt(u) + (footAt(u) - crestAt(u)) * f);
      }
      c.Stroke(streak, 1.0f * scale, Color{1, 1, 1, 0.10f}, 1);
    }
    // The white water tumbling down the broken part, smaller with distance.
    const auto heaped = [&](float x) {
      const float u = uAt(x), face = footAt(u) - crestAt(u);
      return Vec2(crestAt(u) - 0.05f * face, footAt(u) + 0.35f * face * std::min(1.0f, (u - ub) * 9));
    };
    PaintFoamMass(c, k, xAt(ub + 0.01f), xAt(0.97f), heaped, 12 * scale, k.seed + 71);

    // The curl: a lip pitching over a dark pocket where the white water meets the clean wall.
    const float cx = xAt(ub), foot = footAt(ub), crest = crestAt(ub), fh = foot - crest;
    c.Ellipse(Vec2(cx - 0.12f * fh, crest + 0.52f * fh), Vec2(0.50f * fh, 0.33f * fh),
              Mix(k.waveDeep, Color{0, 0.05f, 0.07f, 1}, 0.4f).WithAlpha(0.9f), 0.12f * fh);
    const std::vector<Vec2> lipOuter = Curve({{cx - 0.75f * fh, crest + 0.03f * fh},
                                              {cx - 0.40f * fh, crest - 0.08f * fh},
                                              {cx - 0.02f * fh, crest - 0.05f * fh},
                                              {cx + 0.20f * fh, crest + 0.22f * fh},
                                              {cx + 0.22f * fh, crest + 0.60f * fh},
                                              {cx + 0.16f * fh, crest + 0.86f * fh}},
                                             10);
    const std::vector<Vec2> lipInner = Curve({{cx + 0.02f * fh, crest + 0.80f * fh},
                                              {cx + 0.05f * fh, crest + 0.50f * fh},
                                              {cx - 0.08f * fh, crest + 0.22f * fh},
                                              {cx - 0.38f * fh, crest + 0.10f * fh},
                                              {cx - 0.75f * fh, crest + 0.08f * fh}},
                                             10);
    std::vector<Vec2> lip = lipOuter;
    lip.insert(lip.end(), lipInner.begin(), lipInner.end());
    c.FillPolygon(lip, [&](Vec2 p) {
      const float t = std::clamp((p.y - crest) / fh, 0.0f, 1.0f);
      return Mix(k.waveLit, kFoam, SmoothStep(0.45f, 0.95f, t) * 0.9f).WithAlpha(0.95f);
    });
    c.Stroke(lipOuter, 1.3f * scale, kFoam.WithAlpha(0.9f), 1.2f);
    PaintFoamMass(
        c, k, cx + 0.05f * fh, cx + 0.6f * fh,
        [&](float) { return Vec2(crest + 0.62f * fh, foot + 0.1f * fh); }, 8 * scale, k.seed + 13);

    // A rider racing the curl down the line.
    const float ru = ub - 0.13f, rFoot = footAt(ru), rCrest = crestAt(ru);
    PaintRider(c, k, Vec2(xAt(ru), rCrest + 0.58f * (rFoot - rCrest)), 0.40f * (rFoot - rCrest), false);
  }
}

// A-frame peaks off a beach through a long lens from the sand: rows of swell slanting in, the
// peaks breaking (the white water running down one side first), the white water rolling in and
// the wash on the shore.
void PaintPeaks(ArtCanvas& c, const CardLook& k, const View& v, float waveHeight, bool cobbles) {
  const float scale = v.h / 500;
  struct Row {
    float z, height;
    std::vector<Vec2> peaks;  // where across the picture (0..1) and half width (same units)
    bool breaking;
  };
  const float skew = k.mirrored ? -0.06f : 0.06f;
  const std::vector<Row> rows = {
      {115, 0.70f, {{0.12f, 0.10f}, {0.50f, 0.08f}, {0.86f, 0.12f}}, false},
      {64, 0.80f, {{0.20f, 0.09f}, {0.72f, 0.11f}}, true},
      {39, 0.90f, {{0.04f, 0.12f}, {0.86f, 0.13f}}, true},
      {24, 1.00f, {{0.36f, 0.17f}}, true},
  };
  for (const Row& r : rows) {
    // The swell comes in at a slant: each row a little nearer on one side.
    const auto zAt = [&](float across) { return r.z * (1 + skew * (across - 0.5f) * 2); };
    const auto lifted = [&](float across, float* side) {
      float lift = 0;
      for (const Vec2 pk : r.peaks) {
        const float t = std::exp(-Sq((across - pk.x) / pk.y));
        if (t > lift) {
          lift = t;
          if (side) *side = (across - pk.x) / pk.y;
        }
      }
      return lift;
    };
    const auto crestAndFoot = [&](float x) {
      const float across = x / v.w, z = zAt(across);
      const float hgt = waveHeight * r.height * (0.35f + 0.65f * lifted(across, nullptr));
      return Vec2(v.horizon + (v.eye - hgt) * v.focal / z, v.horizon + v.eye * v.focal / z);
    };
    std::vector<WaveColumn> cols(static_cast<size_t>(c.width()));
    for (int x = 0; x < c.width(); ++x) {
      const float across = (static_cast<float>(x) + 0.5f) / v.w;
      float side = 0;
      const float lift = lifted(across, &side);
      const Vec2 cf = crestAndFoot(static_cast<float>(x) + 0.5f);
      WaveColumn& col = cols[static_cast<size_t>(x)];
      col.crest = cf.x;
      col.foot = cf.y;
      // The peak has pitched: the white water runs down its left side first.
      const float broken =
          r.breaking ? SmoothStep(0.45f, 0.9f, lift) * (1 - 0.65f * SmoothStep(-0.2f, 0.5f, side)) : 0.0f;
      if (broken > 0) {
        col.foamTop = cf.x + (cf.y - cf.x) * 0.02f;
        col.foamBottom = cf.x + (cf.y - cf.x) * (0.1f + 0.65f * broken);
      }
    }
    PaintWaveColumns(c, k, cols, scale * 40 / r.z);
    if (r.breaking) {
      for (const Vec2 pk : r.peaks) {
        const auto heaped = [&](float x) {
          const Vec2 cf = crestAndFoot(x);
          const float t = SmoothStep(0.3f, 0.95f, lifted(x / v.w, nullptr));
          return Vec2(cf.x - 0.05f * (cf.y - cf.x), cf.x + (cf.y - cf.x) * (0.12f + 0.55f * t));
        };
        PaintFoamMass(c, k, (pk.x - 1.5f * pk.y) * v.w, (pk.x + 0.25f * pk.y) * v.w, heaped,
                      380 * scale / r.z, k.seed + static_cast<uint32_t>(r.z));
      }
    }
    if (r.z < 30) {
      // A rider on the clean shoulder of the nearest peak.
      const Vec2 pk = r.peaks[0];
      const float x = (pk.x + 0.85f * pk.y) * v.w;
      const Vec2 cf = crestAndFoot(x);
      PaintRider(c, k, Vec2(x, cf.x + 0.62f * (cf.y - cf.x)), 0.42f * (cf.y - cf.x), true);
    }
  }

  // The white water rolling in between the last peak and the sand.
  const float rushTop = v.At(0, 0, 17).y, rushFoot = v.At(0, 0, 15).y, shore = v.At(0, 0, 12.5f).y;
  std::vector<WaveColumn> rush(static_cast<size_t>(c.width()));
  for (int x = 0; x < c.width(); ++x) {
    WaveColumn& col = rush[static_cast<size_t>(x)];
    const float fx = static_cast<float>(x);
    const float n = ArtNoise(Vec2(fx / (40 * scale), 4), k.seed + 31);
    const float sway =
        6 * scale * std::sin(fx / (70 * scale) + 2 * ArtNoise(Vec2(fx / (200 * scale), 8), k.seed));
    col.foamTop = rushTop - 3 * scale * n + sway;
    col.foamBottom = rushFoot + (rushFoot - rushTop) * 1.2f * n + sway;
  }
  PaintWaveColumns(c, k, rush, scale);

  // The beach: wet sand shining with the sky, then dry sand (or the cobbles of a stony shore).
  c.Each([&](Vec2 p, Color old) {
    const float edge = shore + 4 * scale * std::sin(p.x * 0.012f / scale) +
                       3 * scale * ArtNoise(Vec2(p.x / (30 * scale), 7), k.seed);
    const float cover = std::clamp(p.y - edge + 0.5f, 0.0f, 1.0f);
    if (cover <= 0) return old;
    const float d = (p.y - edge) / (v.h - shore);
    Color sand = Scale(k.sand, 0.92f + 0.16f * ArtFbm(p / (3 * scale), 3, k.seed + 37));
    const Color wet = Mix(Scale(k.sand, 0.55f), k.skyHorizon, 0.35f);
    sand = Mix(wet, sand, SmoothStep(0.05f, 0.30f, d));
    // The wash's thin foam line.
    sand = Mix(sand, kFoam, (1 - SmoothStep(0, 2.5f * scale, p.y - edge)) * 0.85f);
    return Mix(old, sand.WithAlpha(1), cover);
  });
  if (cobbles) {
    for (int i = 0; i < 500; ++i) {
      const float fx = ArtNoise(Vec2(static_cast<float>(i) * 1.31f, 0.5f), k.seed + 43) * 1.6f - 0.3f;
      const float fy = std::pow(ArtNoise(Vec2(static_cast<float>(i) * 0.91f, 5.5f), k.seed + 47), 0.7f);
      const float y = shore + (v.h - shore) * (0.25f + 0.75f * fy);
      const float size = (2 + 8 * (y - shore) / (v.h - shore)) * scale;
      const float tone = 0.55f + 0.5f * ArtNoise(Vec2(static_cast<float>(i) * 2.1f, 9.5f), k.seed + 53);
      c.Ellipse(Vec2(fx * v.w, y), Vec2(size * 1.3f, size * 0.8f), Scale(k.sand, tone), 1);
    }
  }
}

}  // namespace

SpotWaveStyle SpotCardWaveStyle(int spotNo) {
  return LookOf(spotNo).style;
}

ArtCanvas PaintSpotCard(int spotNo, int width, int height) {
  const CardLook& k = LookOf(spotNo);
  ArtCanvas c(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  View v{w, h, 0.0f, 1.15f * h, 1.2f, 0.5f * w};
  switch (k.style) {
    case SpotWaveStyle::Barrel:
      v.horizon = 0.44f * h;
      v.eye = 1.5f;
      break;
    case SpotWaveStyle::Point:
      v.horizon = 0.30f * h;
      v.eye = 3.0f;
      break;
    case SpotWaveStyle::Peaks:
      v.horizon = 0.30f * h;
      v.eye = 2.0f;
      v.focal = 3.0f * h;
      break;
  }
  PaintSky(c, k, v);
  PaintSkyline(c, k, v);
  PaintSea(c, k, v);
  switch (k.style) {
    case SpotWaveStyle::Barrel:
      PaintBarrel(c, k, v, spotNo == Global::SPOT_TEAHUPOO ? 1.0f : 0.9f);
      break;
    case SpotWaveStyle::Point:
      PaintPoint(c, k, v, spotNo == Global::SPOT_JBAY ? 2.6f : 2.3f);
      break;
    case SpotWaveStyle::Peaks:
      PaintPeaks(c, k, v, 2.0f, spotNo == Global::SPOT_TRESTLES);
      break;
  }
  if (k.mirrored) c.FlipX();
  // The foot of the picture darkens under the spot's name.
  c.Each([h](Vec2 p, Color old) {
    return ArtCanvas::Mix(old, Color{0.01f, 0.04f, 0.09f, 1}, 0.78f * SmoothStep(0.58f * h, 1.0f * h, p.y));
  });
  c.RoundCorners(0.05f * h);
  return c;
}

const std::vector<TexturePtr>& SpotCardPictures(int width, int height) {
  static std::map<std::pair<int, int>, std::vector<TexturePtr>> cache;
  std::vector<TexturePtr>& pictures = cache[{width, height}];
  if (pictures.empty()) {
    std::vector<std::future<TexturePtr>> painting;
    for (int spot = 0; spot < kSpots; ++spot) {
      painting.push_back(std::async(std::launch::async, [spot, width, height] {
        return PaintSpotCard(spot, width, height).ToTexture("spot card " + std::to_string(spot));
      }));
    }
    for (auto& picture : painting) pictures.push_back(picture.get());
  }
  return pictures;
}

}  // namespace kelpa
