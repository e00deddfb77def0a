/*
 * Generates closed solids and appends them to a mesh, picking the atlas cell for each lathe
 * triangle by the way it faces. AddLathe does most of the work: it places ring points, joins them,
 * turns the surface outwards, averages normals and only then writes vertices; AddEllipsoid just
 * feeds it rings. AddFin instead uses flat polygons, each turned away from a point inside. New
 * indices follow from the vertex count, so solids can be stacked in one mesh as long as its
 * positions, normals and texture coordinates stay equally long.
 */
#include "content/figure/surfer_mesh_parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace kelpa {

// Pulled in by one texel on each side so filtering does not pick up the neighbouring cell: x = 16
// and w = 8 sample from 17 to 23. A cell must be more than two texels wide and high.
UvRect CellUv(const AtlasCell& cell) {
  const float s = 1.0f / kSurferAtlasSize;
  return {Vec2(cell.x + 1, cell.y + 1) * s, Vec2(cell.x + cell.w - 1, cell.y + cell.h - 1) * s};
}

namespace {

std::vector<uint32_t>& Triangles(Mesh& mesh) {
  if (mesh.subMeshes.empty()) mesh.subMeshes.emplace_back();
  return mesh.subMeshes[0];
}

uint32_t AddVertex(Mesh& mesh, Vec3 p, Vec3 n, Vec2 uv) {
  mesh.vertices.push_back(p);
  mesh.normals.push_back(n);
  mesh.uv.push_back(uv);
  return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

// A flat convex polygon facing away from `inside`; texture corners given per point.
void AddFacingPolygon(Mesh& mesh, std::vector<Vec3> pts, std::vector<Vec2> uvs, Vec3 inside) {
  const size_t n = pts.size();
  Vec3 centre(0);
  for (const Vec3& p : pts) centre += p;
  centre /= static_cast<float>(n);
  Vec3 normal(0);
  for (size_t i = 0; i < n; ++i) normal += glm::cross(pts[i] - centre, pts[(i + 1) % n] - centre);
  // Points and texture corners are reversed together, so each corner keeps its own coordinate.
  if (glm::dot(normal, centre - inside) < 0) {
    std::reverse(pts.begin(), pts.end());
    std::reverse(uvs.begin(), uvs.end());
    normal = -normal;
  }
  normal = math::Normalized(normal);
  std::vector<uint32_t> idx;
  for (size_t i = 0; i < n; ++i) idx.push_back(AddVertex(mesh, pts[i], normal, uvs[i]));
  auto& tris = Triangles(mesh);
  // A fan from the first point, which is why the polygon must be convex: four points give 0 1 2
  // and 0 2 3.
  for (size_t i = 1; i + 1 < n; ++i) tris.insert(tris.end(), {idx[0], idx[i], idx[i + 1]});
}

void AddFacingQuad(Mesh& mesh, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 inside, const UvRect& uv) {
  AddFacingPolygon(mesh, {p0, p1, p2, p3}, {uv.At(0, 0), uv.At(1, 0), uv.At(1, 1), uv.At(0, 1)}, inside);
}

enum class Region { Side, Top, Bottom, Front, Back };

// Up and down are tested first, at roughly 45 degrees from vertical. Front and Back come out only
// when their cell is set, which is what lets CellOf dereference the optionals; otherwise such a
// face falls to Side.
Region RegionOf(Vec3 n, const SolidUv& uv) {
  if (n.y > 0.7f) return Region::Top;
  if (n.y < -0.7f) return Region::Bottom;
  if (uv.back && n.z < -0.55f) return Region::Back;
  if (uv.front && n.z > 0.55f) return Region::Front;
  return Region::Side;
}

const UvRect& CellOf(Region r, const SolidUv& uv) {
  switch (r) {
    case Region::Top:
      return uv.top;
    case Region::Bottom:
      return uv.bottom;
    case Region::Front:
      return *uv.front;
    case Region::Back:
      return *uv.back;
    case Region::Side:
      break;
  }
  return uv.side;
}

}  // namespace

void AddLathe(Mesh& mesh, const std::vector<LatheRing>& rings, int sides, const SolidUv& uv,
              const LatheFrame& frame) {
  if (rings.size() < 2) return;
  sides = std::max(sides, 3);
  const Vec3 across = glm::cross(frame.side, frame.axis);
  auto place = [&](float x, float along, float z) {
    return frame.origin + x * frame.side + along * frame.axis + z * across;
  };
  // The grid: each ring's corners (a pole is one point), then a centre for each flat end.
  std::vector<Vec3> pts;
  std::vector<size_t> first(rings.size());
  std::vector<bool> pole(rings.size());
  for (size_t r = 0; r < rings.size(); ++r) {
    const LatheRing& ring = rings[r];
    first[r] = pts.size();
    // Both half sizes must vanish; an ellipse flat in one direction still gets its full set of
    // corners.
    pole[r] = ring.radius.x <= 1e-6f && ring.radius.y <= 1e-6f;
    if (pole[r]) {
      pts.push_back(place(ring.centre.x, ring.at, ring.centre.y));
      continue;
    }
    for (int i = 0; i < sides; ++i) {
      const float a = 2 * glm::pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
      pts.push_back(place(ring.centre.x + std::cos(a) * ring.radius.x, ring.at,
                          ring.centre.y + std::sin(a) * ring.radius.y));
    }
  }
  auto corner = [&](size_t r, int i) {
    // The index wraps, so with 8 sides corner 8 is corner 0 again. A pole answers with its one
    // point for any i.
    return pole[r] ? first[r] : first[r] + static_cast<size_t>(i % sides);
  };
  std::vector<std::array<size_t, 3>> tris;
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    for (int i = 0; i < sides; ++i) {
      const size_t a = corner(r, i), b = corner(r, i + 1), c = corner(r + 1, i), d = corner(r + 1, i + 1);
      // Two triangles per quad. Where the next ring is a pole c and d coincide, and where this one
      // is, a and b do, so the triangle that would have no area is left out.
      if (!pole[r + 1]) tris.push_back({a, c, d});
      if (!pole[r]) tris.push_back({a, d, b});
    }
  }
  for (size_t end : {size_t{0}, rings.size() - 1}) {
    if (pole[end]) continue;
    const size_t centre = pts.size();
    pts.push_back(place(rings[end].centre.x, rings[end].at, rings[end].centre.y));
    for (int i = 0; i < sides; ++i) {
      // The two caps face opposite ways, so they are wound in opposite order to match the sides.
      if (end == 0) {
        tris.push_back({centre, corner(end, i), corner(end, i + 1)});
      } else {
        tris.push_back({centre, corner(end, i + 1), corner(end, i)});
      }
    }
  }
  // The rings may run either way along the axis: turn the whole solid outwards if it came in-out.
  Vec3 mid(0);
  for (const Vec3& p : pts) mid += p;
  mid /= static_cast<float>(pts.size());
  double volume = 0;
  for (const auto& t : tris) {
    // Six times the signed volume; only the sign is used. This needs the surface closed and
    // consistently wound, so the caps must already be in the list.
    volume += glm::dot(pts[t[0]] - mid, glm::cross(pts[t[1]] - mid, pts[t[2]] - mid));
  }
  if (volume < 0) {
    for (auto& t : tris) std::swap(t[1], t[2]);
  }
  std::vector<Vec3> normals(pts.size(), Vec3(0));
  for (const auto& t : tris) {
    // Left at its full length, so larger triangles weigh more in the average. Summing per grid
    // point, before vertices are split by cell, gives both copies of a split corner the same
    // normal and leaves no shading seam.
    const Vec3 n = glm::cross(pts[t[1]] - pts[t[0]], pts[t[2]] - pts[t[0]]);
    for (size_t k : t) normals[k] += n;
  }
  Vec3 lo(1e9f), hi(-1e9f);
  for (const Vec3& p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // The floor avoids a division by zero for a solid flat along one axis.
  const Vec3 span = glm::max(hi - lo, Vec3(1e-6f));
  // A corner shared by triangles of two cells is one vertex per cell, so no triangle spans cells.
  std::map<std::pair<size_t, Region>, uint32_t> made;
  auto& out = Triangles(mesh);
  for (const auto& t : tris) {
    const Region region =
        RegionOf(math::Normalized(glm::cross(pts[t[1]] - pts[t[0]], pts[t[2]] - pts[t[0]])), uv);
    const UvRect& cell = CellOf(region, uv);
    for (size_t k : t) {
      auto [it, fresh] = made.try_emplace({k, region}, 0);
      if (fresh) {
        // Measured in the mesh's axes and not the lathe's, so a tilted solid is still textured by
        // its overall box.
        const Vec3 s = (pts[k] - lo) / span;
        const Vec2 at = region == Region::Top || region == Region::Bottom ? Vec2(s.x, s.z) : Vec2(s.x, s.y);
        // Seen from behind, x runs the other way.
        it->second = AddVertex(mesh, pts[k], math::Normalized(normals[k]),
                               cell.At(region == Region::Back ? 1 - at.x : at.x, at.y));
      }
      out.push_back(it->second);
    }
  }
}

void AddEllipsoid(Mesh& mesh, Vec3 centre, Vec3 radii, const UvRect& uv, int sides, int rings,
                  const Quat& turn) {
  rings = std::max(rings, 2);
  std::vector<LatheRing> lathe;
  for (int k = 0; k <= rings; ++k) {
    const float a = glm::pi<float>() * static_cast<float>(k) / static_cast<float>(rings);
    // Set to exactly zero at the ends, since the sine of a rounded pi is not, and AddLathe must
    // see a pole there.
    const float s = k == 0 || k == rings ? 0.0f : std::sin(a);
    lathe.push_back({-std::cos(a) * radii.y, Vec2(radii.x, radii.z) * s, Vec2(0)});
  }
  AddLathe(mesh, lathe, sides, SolidUv::All(uv), {centre, turn * Vec3(0, 1, 0), turn * Vec3(1, 0, 0)});
}

void AddFin(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, float thickness, const UvRect& uv) {
  const Vec3 h(0.5f * thickness, 0, 0);
  const Vec3 inside = (a + b + c) / 3.0f;
  // The reference point is shifted to the far side, a full thickness from this face, which settles
  // the outward direction.
  AddFacingPolygon(mesh, {a + h, b + h, c + h}, {uv.At(0, 0), uv.At(1, 0), uv.At(0.5f, 1)}, inside - h);
  AddFacingPolygon(mesh, {a - h, b - h, c - h}, {uv.At(0, 0), uv.At(1, 0), uv.At(0.5f, 1)}, inside + h);
  AddFacingQuad(mesh, a - h, b - h, b + h, a + h, inside, uv);
  AddFacingQuad(mesh, b - h, c - h, c + h, b + h, inside, uv);
  AddFacingQuad(mesh, c - h, a - h, a + h, c + h, inside, uv);
}

float SignedVolume(const Mesh& mesh) {
  double v = 0;
  for (const auto& s : mesh.subMeshes) {
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      const Vec3& a = mesh.vertices[s[i]];
      const Vec3& b = mesh.vertices[s[i + 1]];
      const Vec3& c = mesh.vertices[s[i + 2]];
      // Each triangle forms a tetrahedron with the origin; over a closed mesh the parts outside
      // cancel, so a unit cube gives 1 wherever it stands, or -1 if wound inwards.
      v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
  }
  return static_cast<float>(v);
}

}  // namespace kelpa
