#include "content/wave_mesh/wave_profile.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace kelpa {
namespace {

// The cross-section is a centripetal Catmull-Rom curve through 17 control points that keep their
// role in every stage: 0 front edge, 1 front flat, 2 toe of the face, 3-5 face, 6 lip base,
// 7-8 lip underside (the barrel roof), 9 lip tip, 10-11 lip top, 12 crest, 13-15 back, 16 back
// edge. Points 1..15 are tabled below in wave heights (z, y); 0 and 16 sit at the flat edges.
constexpr int kControlCount = 17;
constexpr int kTabled = kControlCount - 2;
constexpr int kStageCount = 10;  // rest + kinds 0..8
using StageTable = std::array<Vec2, kTabled>;
using Controls = std::array<Vec2, kControlCount>;

// A rounded hump sampled at the given z: the rest swell and the flattened white water.
StageTable Hump(const std::array<float, kTabled>& zs, float crestZ, float h, float frontSigma,
                float backSigma) {
  StageTable t{};
  for (int i = 0; i < kTabled; ++i) {
    const float z = zs[static_cast<size_t>(i)];
    const float s = z > crestZ ? frontSigma : backSigma;
    const float d = (z - crestZ) / s;
    t[static_cast<size_t>(i)] = {z, h * std::exp(-d * d)};
  }
  t[0].y = 0;  // the front flat stays exactly flat
  return t;
}

const std::array<StageTable, kStageCount>& StageTables() {
  static const std::array<StageTable, kStageCount> tables = [] {
    std::array<StageTable, kStageCount> s{};
    // Rest: a gentle swell, its crest a little behind the take-off line.
    // The lip's rows (7-11) sit almost on one spot, so a blend of rest with a pitching stage grows
    // a small copy of that lip out of it instead of creasing a stretch of the swell.
    s[0] = Hump({2.0f, 1.4f, 1.0f, 0.6f, 0.25f, -0.05f, -0.2f, -0.205f, -0.21f, -0.215f, -0.22f, -0.35f,
                 -0.7f, -1.3f, -2.1f},
                -0.3f, 0.3f, 0.8f, 1.0f);
    // 0 take-off: the swell stands up into a 35-55 degree face, crest at y = 1.
    s[1] = {{{2.0f, 0},
             {1.35f, 0},
             {0.85f, 0.1f},
             {0.5f, 0.35f},
             {0.28f, 0.62f},
             {0.17f, 0.79f},
             {0.11f, 0.87f},
             {0.07f, 0.92f},
             {0.04f, 0.955f},
             {0.02f, 0.975f},
             {-0.01f, 0.99f},
             {-0.1f, 1.0f},
             {-0.45f, 0.86f},
             {-1.1f, 0.45f},
             {-2.0f, 0.08f}}};
    // 1 the lip starts to pitch: the top of the face goes vertical and the crest bulges forward.
    s[2] = {{{2.0f, 0},
             {1.2f, 0},
             {0.7f, 0.08f},
             {0.35f, 0.32f},
             {0.17f, 0.62f},
             {0.14f, 0.84f},
             {0.2f, 0.97f},
             {0.31f, 1.02f},
             {0.4f, 1.0f},
             {0.4f, 1.06f},
             {0.3f, 1.1f},
             {0.1f, 1.12f},
             {-0.35f, 0.95f},
             {-1.0f, 0.5f},
             {-1.9f, 0.1f}}};
    // 2 the lip throws out over the barrel.
    s[3] = {{{2.0f, 0},
             {1.05f, 0},
             {0.55f, 0.06f},
             {0.22f, 0.25f},
             {0.06f, 0.55f},
             {0.08f, 0.85f},
             {0.35f, 1.03f},
             {0.75f, 0.92f},
             {0.95f, 0.62f},
             {0.98f, 0.8f},
             {0.75f, 1.05f},
             {0.2f, 1.15f},
             {-0.35f, 0.95f},
             {-1.0f, 0.5f},
             {-1.9f, 0.1f}}};
    // 3 the lip lands on the flat water in front of the face.
    s[4] = {{{2.0f, 0},
             {0.95f, 0},
             {0.5f, 0.05f},
             {0.2f, 0.22f},
             {0.05f, 0.5f},
             {0.08f, 0.8f},
             {0.45f, 0.96f},
             {0.98f, 0.62f},
             {1.3f, 0.03f},
             {1.4f, 0.28f},
             {1.05f, 0.8f},
             {0.3f, 1.03f},
             {-0.35f, 0.88f},
             {-1.0f, 0.45f},
             {-1.9f, 0.08f}}};
    // 4 collapse: a low rounded hump of white water where the lip landed.
    s[5] = Hump({2.1f, 1.75f, 1.45f, 1.25f, 1.1f, 0.97f, 0.85f, 0.74f, 0.64f, 0.55f, 0.45f, 0.3f, -0.1f,
                 -0.8f, -1.8f},
                0.35f, 0.38f, 0.65f, 1.0f);
    // 5 mellow: the crest crumbles into a small roll.
    s[6] = {{{2.0f, 0},
             {1.3f, 0},
             {0.82f, 0.1f},
             {0.48f, 0.35f},
             {0.27f, 0.62f},
             {0.18f, 0.8f},
             {0.16f, 0.9f},
             {0.19f, 0.95f},
             {0.23f, 0.965f},
             {0.22f, 1.0f},
             {0.12f, 1.02f},
             {-0.05f, 1.02f},
             {-0.45f, 0.86f},
             {-1.1f, 0.45f},
             {-2.0f, 0.08f}}};
    // 6 the foam runs down the face, the wave lowers.
    s[7] = {{{2.0f, 0},
             {1.4f, 0},
             {0.95f, 0.09f},
             {0.62f, 0.3f},
             {0.44f, 0.5f},
             {0.34f, 0.63f},
             {0.3f, 0.7f},
             {0.29f, 0.745f},
             {0.29f, 0.775f},
             {0.24f, 0.8f},
             {0.14f, 0.82f},
             {0.0f, 0.82f},
             {-0.4f, 0.7f},
             {-1.1f, 0.36f},
             {-2.0f, 0.06f}}};
    // 7 lower still, the foam at the bottom of the face.
    s[8] = {{{2.05f, 0},
             {1.55f, 0},
             {1.15f, 0.07f},
             {0.85f, 0.2f},
             {0.65f, 0.32f},
             {0.52f, 0.4f},
             {0.44f, 0.45f},
             {0.38f, 0.49f},
             {0.33f, 0.515f},
             {0.26f, 0.535f},
             {0.16f, 0.55f},
             {0.0f, 0.555f},
             {-0.4f, 0.47f},
             {-1.1f, 0.24f},
             {-2.0f, 0.04f}}};
    // 8 flattened out.
    s[9] = Hump(
        {2.1f, 1.7f, 1.3f, 1.05f, 0.85f, 0.7f, 0.58f, 0.48f, 0.38f, 0.3f, 0.22f, 0.1f, -0.3f, -1.0f, -1.9f},
        0.2f, 0.3f, 0.7f, 1.0f);
    return s;
  }();
  return tables;
}

// Rows per span between control points (scaled to the requested row count): more on the lip,
// where the curve bends hardest.
constexpr std::array<float, kControlCount - 1> kSpanWeights = {2, 4, 4, 4, 4, 5, 5, 5,
                                                               5, 5, 5, 5, 4, 4, 3, 2};

// The white water lies on the water rows from the front flat to just behind the crest, in two
// strips that meet at the top of the face. Once it shows (stages 4-8) both follow their water rows,
// lifted where the foam is out and sunk just under the surface elsewhere, so the foam tracks the
// water through every blend of those stages. Before the break the face strip hides just under its
// own rows (the water's normal there points up or forward in every stage, so no blend of them
// brings it out) and the lip strip, whose rows turn upside down in the barrel, bunches under the
// top of the crest, the one place that stays thick and right way up in all of those stages; only
// its first row stays with the face strip's last.
constexpr float kFoamFirstParam = 0.6f;
constexpr float kFoamBreakParam = 5.5f;  // the strips meet at the first row from here: top of the face
constexpr float kFoamLastParam = 13.2f;
constexpr float kFoamHiddenFrom = 11.8f, kFoamHiddenTo = 12.9f;  // where the lip strip hides
constexpr float kFoamEdgeBlend = 0.25f;  // parameter width over which the foam surfaces
constexpr float kFoamFadeIn = 1.2f;      // and over which it thickens from there into a solid sheet

struct FoamShown {
  float from, to;  // out between these control parameters; from > to: hidden everywhere
};
constexpr std::array<FoamShown, kStageCount> kFoamShown = {{
    {1, 0},         // rest
    {1, 0},         // 0
    {1, 0},         // 1
    {1, 0},         // 2
    {1, 0},         // 3: the spray covers the landing
    {1.3f, 12.6f},  // 4: over the whole collapse
    {5.5f, 12.6f},  // 5: on the crumbling crest
    {3.5f, 12.6f},  // 6: half way down the face
    {1.9f, 12.6f},  // 7: to the bottom
    {1.2f, 12.6f},  // 8: out on the flat
}};

float SmoothStep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Centripetal Catmull-Rom between p1 and p2 (Barry-Goldman), u in [0, 1]: no cusps or loops
// where control points bunch up, as they do on the lip at rest.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float u) {
  auto next = [](float t, Vec2 a, Vec2 b) { return t + std::max(std::sqrt(glm::length(b - a)), 1e-3f); };
  const float t0 = 0;
  const float t1 = next(t0, p0, p1);
  const float t2 = next(t1, p1, p2);
  const float t3 = next(t2, p2, p3);
  const float t = t1 + (t2 - t1) * u;
  const Vec2 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
  const Vec2 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
  const Vec2 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
  const Vec2 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
  const Vec2 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
  return b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1));
}

Controls ControlPoints(const WaveSegmentParams& p, int stage) {
  const StageTable& t = StageTables()[static_cast<size_t>(stage + 1)];
  Controls c{};
  c[0] = {p.frontLength, 0};
  // The barrel, its landing and its collapse reach front to back as far as `depth` says; the
  // swell, the take-off face, the pitching lip and the mellow stages keep their shape.
  const float depth = stage >= 2 && stage <= 4 ? p.depth : 1.0f;
  for (int i = 0; i < kTabled; ++i) {
    c[static_cast<size_t>(i + 1)] = {t[static_cast<size_t>(i)].x * depth, t[static_cast<size_t>(i)].y};
  }
  c[kControlCount - 1] = {-p.backLength, 0};
  if (stage >= 1 && stage <= 3) {
    for (int i = 7; i <= 11; ++i) c[i].x = c[6].x + (c[i].x - c[6].x) * p.lipThrow;
  }
  if (stage == 2 || stage == 3) {
    for (int i = 3; i <= 5; ++i) c[i].x = c[2].x + (c[i].x - c[2].x) * p.faceSuck;
  }
  return c;
}

// The curve at control parameter s (0 at the front edge, kControlCount - 1 at the back edge).
Vec2 CurveAt(const Controls& c, float s) {
  auto control = [&](int i) {
    if (i < 0) return c[0] * 2.0f - c[1];
    if (i >= kControlCount) return c[kControlCount - 1] * 2.0f - c[kControlCount - 2];
    return c[static_cast<size_t>(i)];
  };
  s = std::clamp(s, 0.0f, static_cast<float>(kControlCount - 1));
  const int span = std::min(static_cast<int>(s), kControlCount - 2);
  return CatmullRom(control(span - 1), control(span), control(span + 1), control(span + 2),
                    s - static_cast<float>(span));
}

// Out of the water: X cross the tangent, the tangent running from a towards b (to the back).
Vec2 NormalBetween(Vec2 a, Vec2 b) {
  const Vec2 t = b - a;
  const Vec2 n(t.y, -t.x);
  const float len = glm::length(n);
  return len > 0 ? n / len : Vec2(0, 1);
}

// (span, u) of every row, the same for all stages.
struct RowPlace {
  int span;
  float u;
};

std::vector<RowPlace> RowPlaces(const WaveSegmentParams& p) {
  float total = 0;
  for (float w : kSpanWeights) total += w;
  const float perWeight = static_cast<float>(std::max(p.rows, 17) - 1) / total;
  std::vector<RowPlace> rows;
  for (int s = 0; s < kControlCount - 1; ++s) {
    const int n =
        std::max(1, static_cast<int>(std::lround(kSpanWeights[static_cast<size_t>(s)] * perWeight)));
    for (int i = 0; i < n; ++i) rows.push_back({s, static_cast<float>(i) / static_cast<float>(n)});
  }
  rows.push_back({kControlCount - 2, 1.0f});
  return rows;
}

}  // namespace

WaveProfile BuildWaveProfile(const WaveSegmentParams& p, int stage) {
  assert(stage >= kWaveRestStage && stage < kWaveShapeKinds);
  const Controls c = ControlPoints(p, stage);

  WaveProfile out;
  std::vector<float> params;
  for (const RowPlace& r : RowPlaces(p)) {
    params.push_back(static_cast<float>(r.span) + r.u);
    out.points.push_back(CurveAt(c, params.back()) * p.height);
  }
  // The flat edges are exactly flat whatever the spline does near them.
  out.points.front().y = 0;
  out.points.back().y = 0;
  const size_t n = out.points.size();
  for (size_t i = 0; i < n; ++i) {
    out.normals.push_back(
        NormalBetween(out.points[i == 0 ? 0 : i - 1], out.points[i + 1 == n ? n - 1 : i + 1]));
  }

  const FoamShown shown = kFoamShown[static_cast<size_t>(stage + 1)];
  size_t breakRow = 0;
  while (params[breakRow] < kFoamBreakParam) ++breakRow;
  const float breakParam = params[breakRow];
  auto add = [&](size_t i, bool lipStrip) {
    const float s = params[i];
    if (shown.from > shown.to && lipStrip) {
      const float t = (s - breakParam) / (kFoamLastParam - breakParam);
      const float hide = kFoamHiddenFrom + (kFoamHiddenTo - kFoamHiddenFrom) * t;
      const Vec2 normal = NormalBetween(CurveAt(c, hide - 0.02f), CurveAt(c, hide + 0.02f));
      Vec2 at = CurveAt(c, hide) * p.height - normal * p.foamDepth;
      // The strip's first row stays on the face strip's last, as it does once the foam shows:
      // the two then move together through every blend, and no gap opens between the strips
      // (water showing through the white water) while a barrel collapses.
      if (i == breakRow) at = out.points[i] - out.normals[i] * p.foamDepth;
      out.foamPoints.push_back(at);
      out.foamNormals.push_back(normal);
      out.foamFade.push_back(0);
      return;
    }
    float f = 0, fade = 0;
    if (shown.from < shown.to) {
      f = SmoothStep(shown.from - kFoamEdgeBlend, shown.from + kFoamEdgeBlend, s) *
          (1 - SmoothStep(shown.to - kFoamEdgeBlend, shown.to + kFoamEdgeBlend, s));
      fade = SmoothStep(shown.from, shown.from + kFoamFadeIn, s) *
             (1 - SmoothStep(shown.to - 0.5f * kFoamFadeIn, shown.to, s));
    }
    out.foamPoints.push_back(out.points[i] +
                             out.normals[i] * (-p.foamDepth + (p.foamDepth + p.foamLift) * f));
    out.foamNormals.push_back(out.normals[i]);
    out.foamFade.push_back(fade);
  };
  for (size_t i = 0; i <= breakRow; ++i) {
    if (params[i] >= kFoamFirstParam) add(i, false);
  }
  out.foamBreak = static_cast<int>(out.foamPoints.size());
  for (size_t i = breakRow; i < n && params[i] <= kFoamLastParam; ++i) add(i, true);
  return out;
}

}  // namespace kelpa
