#pragma once
// Hashes and value noise for what the renderer makes itself (the sea's noise texture, the spray
// puff, the land along the horizon). Hashes, not Random: drawing must never move the game's
// random draws.

#include <cstdint>
#include <vector>

namespace kelpa {

// An integer hash spread evenly over [0, 1), 24 bits of it.
float Hash01(uint32_t x);
// Smooth noise around a ring: t in 0..1 goes once round, `cells` lattice cells to a turn.
float RingNoise(float t, int cells, uint32_t seed);
// A size x size RGBA texture (size a power of two) that tiles: four sums of octaves, each channel
// a coarser or finer grain, for the water shaders to sample.
std::vector<uint8_t> MakeNoiseTexture(int size);

}  // namespace kelpa
