#pragma once
// The surfboard's shape in the figure's frame: nose towards +Z, the bottom's lowest point on
// y = 0 (the figure's origin sits where the board meets the water), the stringer on x = 0.

#include "platform/render/mesh.h"

namespace kelpa {

constexpr float kBoardTailZ = -0.92f;
constexpr float kBoardNoseZ = 0.98f;
// Where a broken board comes apart.
constexpr float kBoardBreakZ = 0.12f;

float BoardHalfWidth(float z);
float BoardBottomHeight(float z);
float BoardThickness(float z);
// Top of the deck on the stringer.
inline float BoardDeckHeight(float z) {
  return BoardBottomHeight(z) + BoardThickness(z);
}

// The board, or the piece of it from zFrom to zTo (a cut end shows the foam core). The fins come
// with the piece that holds the tail. Deck, rails and bottom are smooth; the ends are flat.
MeshPtr BuildBoardMesh(float zFrom = kBoardTailZ, float zTo = kBoardNoseZ);

}  // namespace kelpa
