#include "content/figure/surfer_board.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/figure/surfer_atlas.h"
#include "content/figure/surfer_mesh_parts.h"

namespace kelpa {
namespace {

constexpr float kWidePoint = 0.5f;  // share of the length from the tail to the widest point
constexpr float kMaxHalfWidth = 0.25f;
constexpr float kTailHalfWidth = 0.125f;
constexpr float kNoseHalfWidth = 0.015f;
constexpr float kNoseRocker = 0.13f;
constexpr float kTailRocker = 0.05f;
constexpr float kLowPoint = 0.45f;  // where the rocker bottoms out
constexpr float kMaxThickness = 0.065f;

float Along(float z) {
  return std::clamp((z - kBoardTailZ) / (kBoardNoseZ - kBoardTailZ), 0.0f, 1.0f);
}

// One station's cross-section, half of it: (x share of the half width, y share of the thickness)
// from the stringer on the deck round the rail to the stringer on the bottom.
struct SectionPoint {
  float x, y;
};
constexpr SectionPoint kDeck[] = {{0, 1}, {0.45f, 0.97f}, {0.8f, 0.83f}};
constexpr SectionPoint kRail[] = {
    {0.8f, 0.83f}, {0.95f, 0.6f}, {1.0f, 0.35f}, {0.96f, 0.12f}, {0.86f, 0.02f}};
constexpr SectionPoint kBottom[] = {{0.86f, 0.02f}, {0.5f, 0}, {0, 0}};

Vec3 SectionAt(float z, SectionPoint p, float side) {
  return {side * p.x * BoardHalfWidth(z), BoardBottomHeight(z) + p.y * BoardThickness(z), z};
}

// Station positions: closer together towards the nose, where the outline bends most.
std::vector<float> Stations(float zFrom, float zTo) {
  constexpr int kCount = 22;
  std::vector<float> zs{zFrom};
  for (int i = 1; i < kCount; ++i) {
    const float t = static_cast<float>(i) / kCount;
    const float s = t < 0.6f ? t : 0.6f + (1 - std::pow(1 - (t - 0.6f) / 0.4f, 1.6f)) * 0.4f;
    const float z = kBoardTailZ + s * (kBoardNoseZ - kBoardTailZ);
    if (z > zFrom + 0.01f && z < zTo - 0.01f) zs.push_back(z);
  }
  zs.push_back(zTo);
  return zs;
}

// One surface of the board: the section points swept along the stations, both sides of the
// stringer, sharing vertices so its normals come out smooth.
void AddSweep(Mesh& mesh, const std::vector<float>& zs, std::vector<SectionPoint> pts, const UvRect& uv,
              bool acrossBoard) {
  if (pts.back().x == 0) std::reverse(pts.begin(), pts.end());
  const bool splitSides = pts[0].x != 0;  // a rail: one strip each side
  // Points across the stringer: the left half from the edge in, then the right half out.
  std::vector<std::pair<SectionPoint, float>> across;
  for (size_t i = pts.size(); i-- > 0;) across.push_back({pts[i], -1});
  for (size_t i = 1; i < pts.size(); ++i) across.push_back({pts[i], 1});
  auto& tris = mesh.subMeshes[0];
  auto strip = [&](const std::vector<std::pair<SectionPoint, float>>& row) {
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    const size_t n = row.size();
    for (float z : zs) {
      for (size_t j = 0; j < n; ++j) {
        mesh.vertices.push_back(SectionAt(z, row[j].first, row[j].second));
        mesh.normals.push_back(Vec3(0));
        const float u = acrossBoard ? 0.5f + 0.5f * row[j].second * row[j].first.x / pts.back().x
                                    : static_cast<float>(j) / static_cast<float>(n - 1);
        mesh.uv.push_back(uv.At(u, Along(z)));
      }
    }
    for (size_t i = 0; i + 1 < zs.size(); ++i) {
      for (size_t j = 0; j + 1 < n; ++j) {
        const uint32_t a = base + static_cast<uint32_t>(i * n + j), b = a + 1;
        const uint32_t c = a + static_cast<uint32_t>(n), d = c + 1;
        // Face away from the section's middle.
        const float z = 0.5f * (zs[i] + zs[i + 1]);
        const Vec3 inside(0, BoardBottomHeight(z) + 0.5f * BoardThickness(z), z);
        const Vec3 n0 = glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        const Vec3 mid = 0.25f * (mesh.vertices[a] + mesh.vertices[b] + mesh.vertices[c] + mesh.vertices[d]);
        if (glm::dot(n0, mid - inside) >= 0) {
          tris.insert(tris.end(), {a, b, c, b, d, c});
        } else {
          tris.insert(tris.end(), {a, c, b, b, c, d});
        }
      }
    }
  };
  if (splitSides) {
    std::vector<std::pair<SectionPoint, float>> left, right;
    for (const SectionPoint& p : pts) {
      left.push_back({p, -1});
      right.push_back({p, 1});
    }
    strip(left);
    strip(right);
  } else {
    strip(across);
  }
}

// Smooth normals for the vertices from `first` on, from the triangles from `firstTri` on.
void SmoothNormals(Mesh& mesh, size_t first, size_t firstTri) {
  const auto& tris = mesh.subMeshes[0];
  for (size_t i = firstTri; i + 2 < tris.size(); i += 3) {
    const Vec3& a = mesh.vertices[tris[i]];
    const Vec3 n = glm::cross(mesh.vertices[tris[i + 1]] - a, mesh.vertices[tris[i + 2]] - a);
    for (int k = 0; k < 3; ++k) mesh.normals[tris[i + k]] += n;
  }
  for (size_t v = first; v < mesh.normals.size(); ++v) mesh.normals[v] = math::Normalized(mesh.normals[v]);
}

// The whole section at z as one loop (deck, right rail, bottom, left rail).
std::vector<Vec3> SectionLoop(float z) {
  std::vector<Vec3> loop;
  for (int i = 2; i >= 0; --i) loop.push_back(SectionAt(z, kDeck[i], -1));
  for (int i = 1; i < 3; ++i) loop.push_back(SectionAt(z, kDeck[i], 1));
  for (int i = 1; i < 5; ++i) loop.push_back(SectionAt(z, kRail[i], 1));
  for (int i = 1; i < 3; ++i) loop.push_back(SectionAt(z, kBottom[i], 1));
  for (int i = 1; i >= 0; --i) loop.push_back(SectionAt(z, kBottom[i], -1));
  for (int i = 3; i >= 1; --i) loop.push_back(SectionAt(z, kRail[i], -1));
  return loop;
}

void AddEnd(Mesh& mesh, float z, float outward, const UvRect& uv) {
  std::vector<Vec3> loop = SectionLoop(z);
  const Vec3 inside(0, BoardBottomHeight(z) + 0.5f * BoardThickness(z), z - outward);
  // Fan from the middle of the section, facing along the board.
  const Vec3 centre(0, BoardBottomHeight(z) + 0.5f * BoardThickness(z), z);
  const Vec3 normal(0, 0, outward);
  const uint32_t c = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back(centre);
  mesh.normals.push_back(normal);
  mesh.uv.push_back(uv.At(0.5f, 0.5f));
  const float w = std::max(BoardHalfWidth(z), 1e-3f);
  for (const Vec3& p : loop) {
    mesh.vertices.push_back(p);
    mesh.normals.push_back(normal);
    mesh.uv.push_back(
        uv.At(0.5f + 0.5f * p.x / w, std::clamp((p.y - BoardBottomHeight(z)) / kMaxThickness, 0.0f, 1.0f)));
  }
  auto& tris = mesh.subMeshes[0];
  const uint32_t n = static_cast<uint32_t>(loop.size());
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t a = c + 1 + i, b = c + 1 + (i + 1) % n;
    const Vec3 f = glm::cross(mesh.vertices[a] - centre, mesh.vertices[b] - centre);
    if (glm::dot(f, centre - inside) >= 0) {
      tris.insert(tris.end(), {c, a, b});
    } else {
      tris.insert(tris.end(), {c, b, a});
    }
  }
}

}  // namespace

float BoardHalfWidth(float z) {
  const float s = Along(z);
  if (s <= kWidePoint) {
    const float t = 1 - s / kWidePoint;
    return kTailHalfWidth + (kMaxHalfWidth - kTailHalfWidth) * (1 - t * t);
  }
  const float t = (s - kWidePoint) / (1 - kWidePoint);
  // A blunt tip a few centimetres across keeps the nose's triangles from collapsing.
  return std::max(kNoseHalfWidth, kMaxHalfWidth * std::pow(std::max(0.0f, 1 - std::pow(t, 2.3f)), 0.6f));
}

float BoardBottomHeight(float z) {
  const float s = Along(z);
  if (s >= kLowPoint) return kNoseRocker * std::pow((s - kLowPoint) / (1 - kLowPoint), 2.2f);
  const float t = (kLowPoint - s) / kLowPoint;
  return kTailRocker * t * t;
}

float BoardThickness(float z) {
  const float s = Along(z);
  const float t = s >= kLowPoint ? (s - kLowPoint) / (1 - kLowPoint) : (kLowPoint - s) / kLowPoint;
  // Thin at the nose, a little fuller at the tail; never zero so the tip stays closed.
  const float thin = s >= kLowPoint ? 0.75f : 0.55f;
  return std::max(0.008f, kMaxThickness * (1 - thin * t * t));
}

MeshPtr BuildBoardMesh(float zFrom, float zTo) {
  zFrom = std::max(zFrom, kBoardTailZ);
  zTo = std::min(zTo, kBoardNoseZ);
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "surfboard";
  mesh->subMeshes.emplace_back();
  const std::vector<float> zs = Stations(zFrom, zTo);
  const size_t first = mesh->vertices.size(), firstTri = mesh->subMeshes[0].size();
  AddSweep(*mesh, zs, {std::begin(kDeck), std::end(kDeck)}, CellUv(surfer_atlas::kDeck), true);
  AddSweep(*mesh, zs, {std::begin(kRail), std::end(kRail)}, CellUv(surfer_atlas::kRail), false);
  AddSweep(*mesh, zs, {std::begin(kBottom), std::end(kBottom)}, CellUv(surfer_atlas::kBottom), true);
  SmoothNormals(*mesh, first, firstTri);
  const bool cutTail = zFrom > kBoardTailZ + 1e-4f;
  const bool cutNose = zTo < kBoardNoseZ - 1e-4f;
  AddEnd(*mesh, zs.front(), -1, CellUv(cutTail ? surfer_atlas::kCore : surfer_atlas::kRail));
  AddEnd(*mesh, zs.back(), 1, CellUv(cutNose ? surfer_atlas::kCore : surfer_atlas::kRail));
  if (!cutTail) {
    // A thruster set: two side fins ahead of a centre fin, hanging under the bottom.
    const UvRect fin = CellUv(surfer_atlas::kFin);
    struct FinAt {
      float x, z, size;
    };
    for (const FinAt f :
         {FinAt{-0.165f, -0.6f, 0.11f}, FinAt{0.165f, -0.6f, 0.11f}, FinAt{0, -0.8f, 0.115f}}) {
      const float y = BoardBottomHeight(f.z) + 0.004f;
      AddFin(*mesh, {f.x, y, f.z + f.size}, {f.x, y, f.z}, {f.x, y - f.size, f.z - 0.35f * f.size}, 0.008f,
             fin);
    }
  }
  mesh->MarkChanged();
  return mesh;
}

}  // namespace kelpa
