#include "platform/render/render_noise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelpa {
namespace {

uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Value noise on a lattice that wraps every `cells`, smoothly interpolated.
float TiledNoise(float x, float y, int cells, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [&](int ix, int iy) {
    const auto wx = static_cast<uint32_t>(((ix % cells) + cells) % cells);
    const auto wy = static_cast<uint32_t>(((iy % cells) + cells) % cells);
    return Hash01(wx * 73856093u ^ wy * 19349663u ^ seed);
  };
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

}  // namespace

float Hash01(uint32_t x) {
  return static_cast<float>(Hash(x) & 0xffffff) / 16777216.0f;
}

float RingNoise(float t, int cells, uint32_t seed) {
  const float x = t * static_cast<float>(cells);
  const int i = static_cast<int>(std::floor(x));
  const float f = x - static_cast<float>(i), s = f * f * (3 - 2 * f);
  const auto at = [&](int k) {
    return Hash01(static_cast<uint32_t>(((k % cells) + cells) % cells) * 2654435761u ^ seed);
  };
  return at(i) + (at(i + 1) - at(i)) * s;
}

std::vector<uint8_t> MakeNoiseTexture(int size) {
  // Grain `ch` (0 coarsest .. 2): three octaves from 4 << ch lattice cells to the tile, worked out
  // once on a lattice of half the texture's size and read back filtered, as a GPU would: the sums
  // below need many reads and this keeps the start-up cheap.
  const int lattice = std::max(size / 2, 1);
  std::array<std::vector<float>, 3> grains;
  for (int ch = 0; ch < 3; ++ch) {
    std::vector<float>& g = grains[static_cast<size_t>(ch)];
    g.resize(static_cast<size_t>(lattice * lattice));
    for (int y = 0; y < lattice; ++y) {
      for (int x = 0; x < lattice; ++x) {
        float v = 0, amp = 0.5f, total = 0;
        int cells = 4 << ch;
        for (int o = 0; o < 3; ++o, cells *= 2, amp *= 0.5f) {
          const float s = static_cast<float>(cells) / static_cast<float>(lattice);
          v += amp * TiledNoise(static_cast<float>(x) * s, static_cast<float>(y) * s, cells,
                                static_cast<uint32_t>(ch * 7919 + o * 104729));
          total += amp;
        }
        g[static_cast<size_t>(y * lattice + x)] = v / total;
      }
    }
  }
  // Bilinear, wrapping; u and w in tiles.
  auto grain = [&](int ch, float u, float w) {
    const float x = u * static_cast<float>(lattice), y = w * static_cast<float>(lattice);
    const float fx0 = std::floor(x), fy0 = std::floor(y);
    const float fx = x - fx0, fy = y - fy0;
    const int x0 = ((static_cast<int>(fx0) % lattice) + lattice) % lattice, x1 = (x0 + 1) % lattice;
    const int y0 = ((static_cast<int>(fy0) % lattice) + lattice) % lattice, y1 = (y0 + 1) % lattice;
    const std::vector<float>& g = grains[static_cast<size_t>(ch)];
    auto at = [&](int ix, int iy) { return g[static_cast<size_t>(iy * lattice + ix)]; };
    const float a = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * fx;
    const float b = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * fx;
    return a + (b - a) * fy;
  };
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  std::vector<uint8_t> px(static_cast<size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(size);
      const float w = static_cast<float>(y) / static_cast<float>(size);
      // The finer grain 2.8 times as fine and turned by 45 degrees against the coarse one, so the
      // two never line up into a visible tiling; whole-number factors keep the sum tiling.
      const float fu = 2 * u + 2 * w + 0.37f, fw = -2 * u + 2 * w + 0.61f;
      // The foam's: 2.2 times as fine, turned by 27 degrees.
      const float su = 2 * u + w + 0.3f, sw = -u + 2 * w + 0.7f;
      const float c0 = grain(0, u, w), c1 = grain(1, u, w);
      uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
      p[0] = byte(0.5f * (c0 + grain(1, fu, fw)));
      p[1] = byte(0.5f * (c1 + grain(0, fu, fw)));
      p[2] = byte(grain(2, u, w));
      p[3] = byte(0.6f * c0 + 0.4f * grain(1, su, sw));
    }
  }
  return px;
}

}  // namespace kelpa
