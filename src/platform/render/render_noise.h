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
// The water's size x size RGBA noise texture (size a power of two), tiling: each channel is a sum
// the shaders need, so one sample gives all of it. r, g: a coarse and a finer, turned grain (the
// ripples' slope across and along), b: a fine grain (brightness), a: the foam's two grains.
std::vector<uint8_t> MakeNoiseTexture(int size);

}  // namespace kelpa
