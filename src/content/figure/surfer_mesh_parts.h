#pragma once
// Flat-shaded closed solids for the surfer's rigid parts. Each call appends to the mesh's first
// sub-mesh (made when missing) with its own vertices, outward normals and counter-clockwise
// winding seen from outside, so the parts light and cull like every other mesh of the game.

#include <array>
#include <optional>

#include "content/figure/surfer_atlas.h"
#include "platform/render/mesh.h"

namespace kelpa {

// Where each face of a solid samples the atlas.
struct SolidUv {
  UvRect side, top, bottom;
  std::optional<UvRect> front;  // the face looking towards +Z, when it differs (a face, a bib)
  std::optional<UvRect> back;   // the face looking towards -Z
  static SolidUv All(const UvRect& r) { return {r, r, r, std::nullopt, std::nullopt}; }
};

// A prism along local Y from y0 to y1; its cross-section is an ellipse of half sizes (x, z)
// with `sides` corners (4: a box with faces on +X, +Z, -X, -Z), tapering linearly from the y0
// end to the y1 end, each end's centre offset by (x, z).
struct PrismShape {
  int sides = 4;
  float y0 = 0, y1 = 1;
  Vec2 radius0{0.05f}, radius1{0.05f};
  Vec2 centre0{0}, centre1{0};
};
void AddPrism(Mesh& mesh, const PrismShape& shape, const SolidUv& uv);

// A six-faced solid from its corners: the four of the low face (-x -z, +x -z, +x +z, -x +z)
// then the four of the high face in the same order.
void AddBlock(Mesh& mesh, const std::array<Vec3, 8>& corners, const SolidUv& uv);

// A wedge: triangle a b c extruded by `thickness` along X (a fin).
void AddFin(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, float thickness, const UvRect& uv);

// A quad (corners in order around it) facing away from `inside`, with texture corners
// (0,0) (1,0) (1,1) (0,1) of `uv` on p0..p3.
void AddFacingQuad(Mesh& mesh, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 inside, const UvRect& uv);

// Volume enclosed by the mesh's triangles, positive when they all face outwards.
float SignedVolume(const Mesh& mesh);

}  // namespace kelpa
