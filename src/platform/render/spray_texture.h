#pragma once
// The renderer's own particle sprite, for particle systems whose material has no texture.

#include <cstdint>
#include <vector>

namespace kelpa {

// A puff of spray, size x size RGBA: a soft core with droplets around it, white, the alpha
// carrying the shape and falling to nothing at the edge.
std::vector<uint8_t> MakeSprayTexture(int size);

}  // namespace kelpa
