#include "content/wave_mesh/wave_segment_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/wave_mesh/wave_profile.h"
#include "platform/core/log.h"

namespace kelpa {
namespace {

// Segment sizes per spot and variant. Heights of the variant spots are their waveHeightMax; the
// single-kind spots' heights are first guesses for the ride to tune. Teahupoo's big variants get
// wider segments so the wave keeps its proportions, and a shorter section front to back: its
// tube limits are narrower for its height than anywhere else (0.21 and 0.24 heights against about
// 0.31), so at the full depth a surfer deep in its barrel would count as out of the tube.
struct SegmentPreset {
  std::string_view spot;
  int variant;
  float height;
  float width;
  float depth = 1;
};
constexpr SegmentPreset kPresets[] = {
    {"reference", 0, 2.5f, 5},        {"snapper", 0, 2.6f, 5},  {"teahupoo", 0, 5.68f, 10, 0.7f},
    {"teahupoo", 1, 11.9f, 20, 0.8f}, {"jbay", 0, 2.8f, 5},     {"trestles", 0, 2.2f, 5},
    {"pipeline", 0, 3.6f, 5},         {"tijuca", 0, 2.14f, 5},  {"tijuca", 1, 2.24f, 5},
    {"tijuca", 2, 2.58f, 5},          {"peniche", 0, 2.36f, 5}, {"peniche", 1, 2.79f, 5},
    {"peniche", 2, 4.09f, 5},         {"peniche", 3, 4.71f, 5},
};

constexpr std::array<int, kWaveShapeKinds> kPreviousKind = {-1, 0, 1, 2, 3, 0, 5, 6, 7};

float SmoothStep01(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Weight of the -X edge shape across the segment: exactly 1 at the -X edge, exactly 0 at the +X
// edge, flat at both so neighbouring segments also meet without a kink.
float EdgeFalloff(float t) {
  return 1 - SmoothStep01(t);
}

Vec3 ToMesh(float x, Vec2 zy) {
  return {x, zy.y, zy.x};
}

// Quads between neighbouring columns and rows; the winding makes (b-a)x(c-a) point along
// X cross the row direction, i.e. out of the water for rows running from the front to the back.
// Rows rowFrom..rowTo-1 of a block whose columns are `rows` vertices apart.
void AddGrid(std::vector<uint32_t>& tris, uint32_t base, int columns, int rows, int rowFrom, int rowTo) {
  for (int c = 0; c + 1 < columns; ++c) {
    for (int r = rowFrom; r + 1 < rowTo; ++r) {
      const auto at = [&](int cc, int rr) { return base + static_cast<uint32_t>(cc * rows + rr); };
      tris.insert(tris.end(), {at(c, r), at(c + 1, r), at(c, r + 1)});
      tris.insert(tris.end(), {at(c + 1, r), at(c + 1, r + 1), at(c, r + 1)});
    }
  }
}

WaveSegmentParams Sanitised(const WaveSegmentParams& in) {
  WaveSegmentParams p = in;
  if (!(p.width > 0) || !(p.height > 0) || p.columns < 2 || !(p.frontLength > 1) || !(p.backLength > 1)) {
    Log::Warning("wave segment: width " + std::to_string(in.width) + ", height " + std::to_string(in.height) +
                 ", columns " + std::to_string(in.columns) + " out of range; using the reference size");
    const WaveSegmentParams ref;
    if (!(p.width > 0)) p.width = ref.width;
    if (!(p.height > 0)) p.height = ref.height;
    if (!(p.frontLength > 1)) p.frontLength = ref.frontLength;
    if (!(p.backLength > 1)) p.backLength = ref.backLength;
    p.columns = std::max(p.columns, 2);
  }
  return p;
}

// Texture v of the white water: the foam shader thins the sheet out from v = 0.22 down to 0, so a
// row's v runs from 0 where it surfaces to 0.22 well inside the sheet. Blended between a joint
// that shows foam and one that hides it, v is still low where the foam pierces the water, half
// way, so the sheet's end across the wave is ragged too rather than a straight cut.
float FoamV(float fade) {
  return 0.22f * fade;
}

Color WaterColor(float t) {
  // Deep blue on the flats, a lighter green-blue towards the lip where the water is thin.
  const Color deep{0.04f, 0.22f, 0.38f, 1};
  const Color light{0.18f, 0.58f, 0.62f, 1};
  return {deep.r + (light.r - deep.r) * t, deep.g + (light.g - deep.g) * t, deep.b + (light.b - deep.b) * t,
          1};
}

}  // namespace

WaveSegmentParams PresetFor(std::string_view spot, int variant) {
  const SegmentPreset* first = nullptr;
  for (const SegmentPreset& p : kPresets) {
    if (p.spot != spot) continue;
    if (!first) first = &p;
    if (p.variant == variant) {
      WaveSegmentParams out;
      out.height = p.height;
      out.width = p.width;
      out.depth = p.depth;
      return out;
    }
  }
  WaveSegmentParams out;
  if (!first) {
    Log::Warning("wave segment: unknown spot \"" + std::string(spot) + "\"; using the reference size");
    return out;
  }
  if (variant >= 0) {
    Log::Warning("wave segment: spot \"" + std::string(spot) + "\" has no variant " +
                 std::to_string(variant) + "; using variant 0");
  }
  out.height = first->height;
  out.width = first->width;
  out.depth = first->depth;
  return out;
}

int PreviousWaveKind(int kind) {
  return kind >= 0 && kind < kWaveShapeKinds ? kPreviousKind[static_cast<size_t>(kind)] : -1;
}

std::vector<float> WaveStageWeights(int kind, float progress) {
  std::vector<float> w(kWaveBlendShapes, 0.0f);
  for (int k = kind, first = 1; k >= 0; k = PreviousWaveKind(k), first = 0) {
    const float v = first ? progress : 100.0f;
    w[static_cast<size_t>(2 * k)] = v;
    w[static_cast<size_t>(2 * k + 1)] = v;
  }
  return w;
}

WaveSegmentLayout WaveSegmentLayoutFor(const WaveSegmentParams& params) {
  const WaveSegmentParams p = Sanitised(params);
  const WaveProfile rest = BuildWaveProfile(p, kWaveRestStage);
  return {p.columns, static_cast<int>(rest.points.size()), static_cast<int>(rest.foamPoints.size()),
          rest.foamBreak};
}

MeshPtr BuildWaveSegmentMesh(const WaveSegmentParams& params) {
  const WaveSegmentParams p = Sanitised(params);
  std::array<WaveProfile, kWaveShapeKinds + 1> stages;
  for (int s = kWaveRestStage; s < kWaveShapeKinds; ++s)
    stages[static_cast<size_t>(s + 1)] = BuildWaveProfile(p, s);
  const WaveProfile& rest = stages[0];
  const int rows = static_cast<int>(rest.points.size());
  const int foamRows = static_cast<int>(rest.foamPoints.size());
  const int columns = p.columns;

  auto mesh = std::make_shared<Mesh>();
  mesh->name = "wave segment";
  const size_t total = static_cast<size_t>(columns) * static_cast<size_t>(rows + foamRows);
  mesh->vertices.reserve(total);

  // Texture v runs along the rest profile's length so the water texture does not stretch at rest.
  std::vector<float> along(static_cast<size_t>(rows), 0.0f);
  for (int r = 1; r < rows; ++r) {
    along[static_cast<size_t>(r)] =
        along[static_cast<size_t>(r - 1)] +
        glm::length(rest.points[static_cast<size_t>(r)] - rest.points[static_cast<size_t>(r - 1)]);
  }
  const float length = std::max(along.back(), 1e-6f);

  std::vector<float> xs(static_cast<size_t>(columns)), falloff(static_cast<size_t>(columns));
  for (int c = 0; c < columns; ++c) {
    const float t = static_cast<float>(c) / static_cast<float>(columns - 1);
    xs[static_cast<size_t>(c)] = p.width * (t - 0.5f);
    falloff[static_cast<size_t>(c)] = EdgeFalloff(t);
  }

  // Colour by how high a row stands on the take-off face: the thin water near the lip is lighter.
  const WaveProfile& standing = stages[1];
  for (int c = 0; c < columns; ++c) {
    const float u = static_cast<float>(c) / static_cast<float>(columns - 1);
    for (int r = 0; r < rows; ++r) {
      mesh->vertices.push_back(ToMesh(xs[static_cast<size_t>(c)], rest.points[static_cast<size_t>(r)]));
      mesh->normals.push_back(ToMesh(0, rest.normals[static_cast<size_t>(r)]));
      mesh->uv.push_back({u, along[static_cast<size_t>(r)] / length});
      const float rise = std::clamp(standing.points[static_cast<size_t>(r)].y / p.height, 0.0f, 1.0f);
      mesh->colors.push_back(WaterColor(rise * rise));
    }
  }
  for (int c = 0; c < columns; ++c) {
    const float u = static_cast<float>(c) / static_cast<float>(columns - 1);
    for (int f = 0; f < foamRows; ++f) {
      mesh->vertices.push_back(ToMesh(xs[static_cast<size_t>(c)], rest.foamPoints[static_cast<size_t>(f)]));
      mesh->normals.push_back(ToMesh(0, rest.foamNormals[static_cast<size_t>(f)]));
      mesh->uv.push_back({u, FoamV(rest.foamFade[static_cast<size_t>(f)])});
      mesh->colors.push_back(Color::White());
    }
  }

  mesh->subMeshes.resize(2);
  AddGrid(mesh->subMeshes[kWaveWaterSubMesh], 0, columns, rows, 0, rows);
  const auto foamBase = static_cast<uint32_t>(columns * rows);
  AddGrid(mesh->subMeshes[kWaveFoamSubMesh], foamBase, columns, foamRows, 0, rest.foamBreak);
  AddGrid(mesh->subMeshes[kWaveFoamSubMesh], foamBase, columns, foamRows, rest.foamBreak, foamRows);

  mesh->blendShapes.resize(kWaveBlendShapes);
  for (int k = 0; k < kWaveShapeKinds; ++k) {
    const WaveProfile& to = stages[static_cast<size_t>(k + 1)];
    const WaveProfile& from = stages[static_cast<size_t>(PreviousWaveKind(k) + 1)];
    BlendShape& lo = mesh->blendShapes[static_cast<size_t>(2 * k)];
    BlendShape& hi = mesh->blendShapes[static_cast<size_t>(2 * k + 1)];
    lo.name = "k" + std::to_string(k) + "L";
    hi.name = "k" + std::to_string(k) + "R";
    for (BlendShape* s : {&lo, &hi}) {
      s->deltaVertices.reserve(total);
      s->deltaNormals.reserve(total);
      s->deltaUv.assign(static_cast<size_t>(columns * rows), Vec2(0));
      s->deltaUv.reserve(total);
    }
    auto add = [&](float w, Vec2 dPoint, Vec2 dNormal) {
      lo.deltaVertices.push_back(ToMesh(0, dPoint * w));
      lo.deltaNormals.push_back(ToMesh(0, dNormal * w));
      // The complement as dPoint - lo, not dPoint * (1 - w): the two edges then add up exactly.
      hi.deltaVertices.push_back(ToMesh(0, dPoint - dPoint * w));
      hi.deltaNormals.push_back(ToMesh(0, dNormal - dNormal * w));
    };
    for (int c = 0; c < columns; ++c) {
      const float w = falloff[static_cast<size_t>(c)];
      for (int r = 0; r < rows; ++r) {
        const auto i = static_cast<size_t>(r);
        add(w, to.points[i] - from.points[i], to.normals[i] - from.normals[i]);
      }
    }
    for (int c = 0; c < columns; ++c) {
      const float w = falloff[static_cast<size_t>(c)];
      // How solid the foam is drawn fades straight across the segment: with the shapes' flat-ended
      // falloff, the sheet's edge along the wave stood still near each joint and jumped between
      // them, a saw tooth along every stretch where the stages follow each other. Only drawing
      // reads v, so the surfaces (and what rides on them) keep their falloff.
      const float linear = 1 - static_cast<float>(c) / static_cast<float>(columns - 1);
      for (int f = 0; f < foamRows; ++f) {
        const auto i = static_cast<size_t>(f);
        add(w, to.foamPoints[i] - from.foamPoints[i], to.foamNormals[i] - from.foamNormals[i]);
        const Vec2 dUv(0, FoamV(to.foamFade[i]) - FoamV(from.foamFade[i]));
        lo.deltaUv.push_back(dUv * linear);
        hi.deltaUv.push_back(dUv - dUv * linear);
      }
    }
  }
  return mesh;
}

MeshPtr BuildWaveWallMesh(const WaveSegmentParams& params) {
  const WaveSegmentParams p = Sanitised(params);
  // From the water line to above the crest, leaning back a little so it reads as the wave's
  // shoulder rather than a cliff; the face side (+Z) is the side that collides.
  const Vec2 bottom{0.05f * p.height, 0};
  const Vec2 top{-0.1f * p.height, 1.4f * p.height};
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "wave wall";
  const Vec2 t = top - bottom;
  const Vec2 n = glm::normalize(Vec2(t.y, -t.x));
  for (float x : {-0.5f * p.width, 0.5f * p.width}) {
    for (Vec2 q : {bottom, top}) {
      mesh->vertices.push_back(ToMesh(x, q));
      mesh->normals.push_back(ToMesh(0, n));
      mesh->uv.push_back({x / p.width + 0.5f, q.y / top.y});
    }
  }
  mesh->subMeshes.resize(1);
  AddGrid(mesh->subMeshes[0], 0, 2, 2, 0, 2);
  return mesh;
}

}  // namespace kelpa
