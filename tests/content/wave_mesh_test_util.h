#pragma once
// Cross-sections of a built wave segment, read back from the mesh the way the game sees it.

#include <algorithm>
#include <vector>

#include "content/wave_mesh/wave_segment_mesh.h"

namespace kelpa::wave_test {

// One column of the blended mesh as (z, y) rows, front to back.
struct Column {
  std::vector<Vec2> water, foam;
  std::vector<Vec2> waterNormals, foamNormals;  // (z, y) of the blended vertex normals
  std::vector<float> foamV;                     // the white water's blended texture v
};

inline Column ColumnAt(const Mesh& mesh, const WaveSegmentLayout& layout, const std::vector<float>& weights,
                       int c) {
  std::vector<Vec3> v, n;
  std::vector<Vec2> uv;
  ApplyBlendShapes(mesh, weights, v, &n, &uv);
  Column col;
  for (int r = 0; r < layout.waterRows; ++r) {
    const auto i = static_cast<size_t>(layout.Water(c, r));
    col.water.push_back({v[i].z, v[i].y});
    col.waterNormals.push_back({n[i].z, n[i].y});
  }
  for (int f = 0; f < layout.foamRows; ++f) {
    const auto i = static_cast<size_t>(layout.Foam(c, f));
    col.foam.push_back({v[i].z, v[i].y});
    col.foamNormals.push_back({n[i].z, n[i].y});
    col.foamV.push_back(uv[i].y);
  }
  return col;
}

// Inside the water: the section closed far below the sea, even-odd, so a barrel's air is outside.
inline bool InWater(const std::vector<Vec2>& water, Vec2 p) {
  std::vector<Vec2> poly = water;
  poly.push_back({water.back().x, -1e4f});
  poly.push_back({water.front().x, -1e4f});
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Heights at which the polyline crosses the vertical line at z, lowest first.
inline std::vector<float> CrossingsAt(const std::vector<Vec2>& line, float z) {
  std::vector<float> ys;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const Vec2 a = line[i], b = line[i + 1];
    if ((a.x <= z) == (b.x <= z) || a.x == b.x) continue;
    ys.push_back(a.y + (z - a.x) / (b.x - a.x) * (b.y - a.y));
  }
  std::sort(ys.begin(), ys.end());
  return ys;
}

}  // namespace kelpa::wave_test
