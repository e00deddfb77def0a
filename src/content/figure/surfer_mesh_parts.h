#pragma once
// Closed, smooth-shaded solids for the surfer's parts. Each call appends to the mesh's first
// sub-mesh (made when missing) with its own vertices, outward normals and counter-clockwise
// winding seen from outside, so the parts light and cull like every other mesh of the game.

#include <optional>
#include <vector>

#include "content/figure/surfer_atlas.h"
#include "platform/render/mesh.h"

namespace kelpa {

// Where a solid samples the atlas. A triangle facing mostly up or down takes `top` or `bottom`,
// one facing -Z takes `back` and one facing +Z `front` when given; the rest take `side`. The
// back cell is spread over the solid's back, so a panel in the middle of it lands mid-back.
struct SolidUv {
  UvRect side, top, bottom;
  std::optional<UvRect> front, back;
  static SolidUv All(const UvRect& r) { return {r, r, r, std::nullopt, std::nullopt}; }
};

// One cross-section of a lathe: an ellipse of half sizes `radius` round `centre`, at `at`
// along the lathe's axis. A radius of zero is a pole (only first or last): the solid closes
// there in a point, so a rounded end is a few shrinking rings and a pole.
struct LatheRing {
  float at = 0;
  Vec2 radius{0};
  Vec2 centre{0};
};

// The frame a lathe is built in: ring positions (x, along, z) map to origin + x * side +
// along * axis + z * cross(side, axis). The default runs along the part's Y.
struct LatheFrame {
  Vec3 origin{0};
  Vec3 axis{0, 1, 0};
  Vec3 side{1, 0, 0};
};

// Rings swept into one closed surface with `sides` corners round (normals averaged over the
// faces, so it shades smoothly); the ends are poles or flat caps.
void AddLathe(Mesh& mesh, const std::vector<LatheRing>& rings, int sides, const SolidUv& uv,
              const LatheFrame& frame = {});

// An ellipsoid of half sizes `radii` round `centre`, turned by `turn`.
void AddEllipsoid(Mesh& mesh, Vec3 centre, Vec3 radii, const UvRect& uv, int sides = 10, int rings = 7,
                  const Quat& turn = Quat(1, 0, 0, 0));

// A wedge: triangle a b c extruded by `thickness` along X (a fin).
void AddFin(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, float thickness, const UvRect& uv);

// Volume enclosed by the mesh's triangles, positive when they all face outwards.
float SignedVolume(const Mesh& mesh);

}  // namespace kelpa
