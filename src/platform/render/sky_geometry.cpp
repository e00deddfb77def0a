#include "platform/render/sky_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/render_components.h"
#include "platform/render/render_noise.h"

namespace kelpa {
namespace {

// Distant land along the horizon: where it stands (degrees of azimuth, 0 towards +Z and 90
// towards +X), how high (degrees above the horizon), how rugged, and its colour before the haze.
struct BackdropLook {
  float centre, halfWidth, base, peak;
  float cycles;     // hills around the whole horizon at the coarsest grain
  float sharpness;  // 0 rounded hills .. 1 jagged ridges
  Color color;
};
constexpr std::array<BackdropLook, SkyBackdrop::kKinds> kLooks = {{
    {150, 70, 0.3f, 1.6f, 14, 0.2f, {0.20f, 0.30f, 0.24f, 1}},   // 1 a low green headland
    {160, 95, 1.0f, 6.5f, 10, 0.85f, {0.10f, 0.24f, 0.16f, 1}},  // 2 steep jungle peaks
    {180, 180, 0.2f, 0.6f, 30, 0.0f, {0.48f, 0.45f, 0.34f, 1}},  // 3 long low dunes all round
    {140, 110, 0.5f, 2.2f, 12, 0.1f, {0.36f, 0.35f, 0.24f, 1}},  // 4 dry rolling coastal hills
    {170, 130, 0.8f, 2.8f, 8, 0.5f, {0.22f, 0.29f, 0.32f, 1}},   // 5 a far blue ridge
    {150, 75, 0.6f, 5.0f, 16, 0.0f, {0.22f, 0.27f, 0.25f, 1}},   // 6 round rock domes
    {160, 100, 0.5f, 0.5f, 90, 0.9f, {0.42f, 0.40f, 0.37f, 1}},  // 7 flat cliffs and a town
}};
static_assert(kLooks.back().halfWidth > 0, "every backdrop kind needs its look");

Vec3 Direction(float azimuthDeg, float elevationDeg) {
  const float a = azimuthDeg * math::kDeg2Rad, e = elevationDeg * math::kDeg2Rad;
  return {std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e)};
}

}  // namespace

Mesh SkyDome() {
  constexpr std::array<float, 15> kRings = {-90,  -10, -2, -0.6f, 0,  0.5f, 1.5f, 3,
                                            5.5f, 9,   15, 24,    38, 60,   90};
  // Few triangles: every one costs vertex work each frame on a software rasteriser.
  constexpr int kSegments = 32;
  Mesh m;
  for (float e : kRings) {
    for (int s = 0; s <= kSegments; ++s)
      m.vertices.push_back(Direction(360.0f * static_cast<float>(s) / kSegments, e));
  }
  m.subMeshes.resize(1);
  for (size_t r = 0; r + 1 < kRings.size(); ++r) {
    for (int s = 0; s < kSegments; ++s) {
      const auto a = static_cast<uint32_t>(r * (kSegments + 1) + static_cast<size_t>(s)),
                 b = a + kSegments + 1;
      m.subMeshes[0].insert(m.subMeshes[0].end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  }
  return m;
}

BackdropSample BackdropAt(int kind, float azimuthDeg) {
  if (kind < 1 || kind > SkyBackdrop::kKinds) return {};
  const BackdropLook& b = kLooks[static_cast<size_t>(kind - 1)];
  const float az = std::fmod(std::fmod(azimuthDeg, 360.0f) + 360.0f, 360.0f), t = az / 360.0f;
  const float d = std::fabs(std::fmod(az - b.centre + 540.0f, 360.0f) - 180.0f);
  const float u = std::clamp((b.halfWidth - d) / (b.halfWidth * 0.45f), 0.0f, 1.0f);
  const float envelope = u * u * (3 - 2 * u);
  float smooth = 0, ridged = 0, amp = 0.5f, total = 0;
  for (int o = 0; o < 5; ++o, amp *= 0.5f) {
    const int cells = std::max(1, static_cast<int>(b.cycles)) << o;
    const float n = RingNoise(t, cells, static_cast<uint32_t>(o * 7919 + 17));
    smooth += amp * n;
    ridged += amp * (1.0f - std::fabs(n * 2 - 1));
    total += amp;
  }
  const float shape = (smooth + (ridged - smooth) * b.sharpness) / total;
  const float tint = 0.9f + 0.2f * RingNoise(t, 97, 5);
  return {envelope * (b.base + b.peak * shape * shape * 1.6f),
          Color{b.color.r * tint, b.color.g * tint, b.color.b * tint, 1}};
}

float BackdropCentre(int kind) {
  if (kind < 1 || kind > SkyBackdrop::kKinds) return 0;
  return kLooks[static_cast<size_t>(kind - 1)].centre;
}

Mesh BackdropRing(int kind) {
  Mesh m;
  if (kind < 1 || kind > SkyBackdrop::kKinds) return m;
  constexpr int kSteps = 720;
  m.subMeshes.resize(1);
  float previousTop = 0;
  for (int i = 0; i <= kSteps; ++i) {
    const float az = 360.0f * static_cast<float>(i) / kSteps;
    const BackdropSample land = BackdropAt(kind, az);
    const float top = land.top;
    // More haze at the foot, where the air is thickest.
    m.vertices.push_back(Direction(az, -1.0f));
    m.colors.push_back(land.color.WithAlpha(0.75f));
    m.vertices.push_back(Direction(az, std::max(top, -1.0f)));
    m.colors.push_back(land.color.WithAlpha(0.4f));
    // Stretches with no land draw nothing.
    if (i > 0 && (top > 0 || previousTop > 0)) {
      const auto a = static_cast<uint32_t>(2 * (i - 1));
      m.subMeshes[0].insert(m.subMeshes[0].end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    previousTop = top;
  }
  return m;
}

}  // namespace kelpa
