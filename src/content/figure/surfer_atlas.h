#pragma once
// Layout of the surfer texture: one small atlas shared by the rider and the board. Every part
// samples a single cell, so a cell's colour is that part's colour. Pixel row 0 is v = 0.
//
// The suit cell is pure green (0, 1, 0) and the bib cells pure red (1, 0, 0) around a white
// number panel: the ride replaces exactly those two colours (shorts or wet suit, the heat's bib).

#include "platform/core/math.h"

namespace kelpa {

constexpr int kSurferAtlasSize = 64;

// A cell in pixels.
struct AtlasCell {
  int x, y, w, h;
};

// Texture coordinates of a cell, kept one pixel inside it so filtering never reaches a neighbour.
struct UvRect {
  Vec2 min{0}, max{0};
  Vec2 At(float u, float v) const { return min + (max - min) * Vec2(u, v); }
};

UvRect CellUv(const AtlasCell& cell);

namespace surfer_atlas {
constexpr AtlasCell kSuit{0, 0, 16, 16};      // pure green: shorts or wet suit
constexpr AtlasCell kBib{16, 0, 16, 16};      // pure red: the competition vest
constexpr AtlasCell kBibBack{0, 48, 16, 16};  // red with the white number panel
constexpr AtlasCell kSkin{32, 0, 8, 8};
constexpr AtlasCell kHair{40, 0, 8, 8};
constexpr AtlasCell kFin{56, 0, 8, 8};
constexpr AtlasCell kEyeWhite{32, 8, 8, 8};
constexpr AtlasCell kIris{40, 8, 8, 8};
constexpr AtlasCell kLip{48, 8, 8, 8};
constexpr AtlasCell kDeck{0, 16, 32, 32};  // u across the board, v from tail to nose
constexpr AtlasCell kBottom{32, 16, 16, 16};
constexpr AtlasCell kRail{48, 16, 16, 16};
constexpr AtlasCell kCore{32, 32, 8, 8};  // foam core where a broken board shows it
}  // namespace surfer_atlas

}  // namespace kelpa
