#include "content/figure/surfer_mesh_parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelpa {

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
  if (glm::dot(normal, centre - inside) < 0) {
    std::reverse(pts.begin(), pts.end());
    std::reverse(uvs.begin(), uvs.end());
    normal = -normal;
  }
  normal = math::Normalized(normal);
  std::vector<uint32_t> idx;
  for (size_t i = 0; i < n; ++i) idx.push_back(AddVertex(mesh, pts[i], normal, uvs[i]));
  auto& tris = Triangles(mesh);
  for (size_t i = 1; i + 1 < n; ++i) tris.insert(tris.end(), {idx[0], idx[i], idx[i + 1]});
}

// A cap polygon with texture coordinates spread over the rect by x and z.
void AddCap(Mesh& mesh, const std::vector<Vec3>& ring, Vec3 inside, const UvRect& uv) {
  Vec2 lo(1e9f), hi(-1e9f);
  for (const Vec3& p : ring) {
    lo = glm::min(lo, Vec2(p.x, p.z));
    hi = glm::max(hi, Vec2(p.x, p.z));
  }
  const Vec2 span = glm::max(hi - lo, Vec2(1e-6f));
  std::vector<Vec2> uvs;
  for (const Vec3& p : ring) uvs.push_back(uv.At((p.x - lo.x) / span.x, (p.z - lo.y) / span.y));
  AddFacingPolygon(mesh, ring, uvs, inside);
}

}  // namespace

void AddFacingQuad(Mesh& mesh, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 inside, const UvRect& uv) {
  AddFacingPolygon(mesh, {p0, p1, p2, p3}, {uv.At(0, 0), uv.At(1, 0), uv.At(1, 1), uv.At(0, 1)}, inside);
}

void AddPrism(Mesh& mesh, const PrismShape& shape, const SolidUv& uv) {
  const int n = shape.sides < 3 ? 3 : shape.sides;
  // Boxes put their faces (not their corners) on the axes.
  const float start = n == 4 ? 0.25f * glm::pi<float>() : 0.0f;
  const float boxScale = n == 4 ? std::sqrt(2.0f) : 1.0f;
  std::vector<Vec3> lo, hi;
  for (int i = 0; i < n; ++i) {
    const float a = start + 2 * glm::pi<float>() * static_cast<float>(i) / static_cast<float>(n);
    const Vec2 d(std::cos(a) * boxScale, std::sin(a) * boxScale);
    lo.push_back(
        {shape.centre0.x + d.x * shape.radius0.x, shape.y0, shape.centre0.y + d.y * shape.radius0.y});
    hi.push_back(
        {shape.centre1.x + d.x * shape.radius1.x, shape.y1, shape.centre1.y + d.y * shape.radius1.y});
  }
  const Vec3 inside = 0.5f * (Vec3(shape.centre0.x, shape.y0, shape.centre0.y) +
                              Vec3(shape.centre1.x, shape.y1, shape.centre1.y));
  const bool up = shape.y1 >= shape.y0;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const Vec3 mid = 0.25f * (lo[i] + lo[j] + hi[i] + hi[j]) - inside;
    UvRect r = uv.side;
    if (uv.front && mid.z > std::abs(mid.x)) r = *uv.front;
    if (uv.back && -mid.z > std::abs(mid.x)) r = *uv.back;
    // Texture v runs upwards whichever way the prism was given.
    if (up) {
      AddFacingQuad(mesh, lo[j], lo[i], hi[i], hi[j], inside, r);
    } else {
      AddFacingQuad(mesh, hi[j], hi[i], lo[i], lo[j], inside, r);
    }
  }
  AddCap(mesh, hi, inside, up ? uv.top : uv.bottom);
  AddCap(mesh, lo, inside, up ? uv.bottom : uv.top);
}

void AddBlock(Mesh& mesh, const std::array<Vec3, 8>& c, const SolidUv& uv) {
  Vec3 inside(0);
  for (const Vec3& p : c) inside += p;
  inside /= 8.0f;
  // Sides: -Z, +X, +Z, -X, each bottom edge then top edge.
  AddFacingQuad(mesh, c[1], c[0], c[4], c[5], inside, uv.back.value_or(uv.side));
  AddFacingQuad(mesh, c[2], c[1], c[5], c[6], inside, uv.side);
  AddFacingQuad(mesh, c[3], c[2], c[6], c[7], inside, uv.front.value_or(uv.side));
  AddFacingQuad(mesh, c[0], c[3], c[7], c[4], inside, uv.side);
  AddFacingQuad(mesh, c[4], c[7], c[6], c[5], inside, uv.top);
  AddFacingQuad(mesh, c[0], c[1], c[2], c[3], inside, uv.bottom);
}

void AddFin(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, float thickness, const UvRect& uv) {
  const Vec3 h(0.5f * thickness, 0, 0);
  const Vec3 inside = (a + b + c) / 3.0f;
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
      v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
  }
  return static_cast<float>(v);
}

}  // namespace kelpa
