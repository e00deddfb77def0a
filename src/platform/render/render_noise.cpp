#include "platform/render/render_noise.h"

#include <algorithm>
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
  std::vector<uint8_t> px(static_cast<size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      for (int ch = 0; ch < 4; ++ch) {
        float v = 0, amp = 0.5f, total = 0;
        int cells = 4 << ch;
        for (int o = 0; o < 3; ++o, cells *= 2, amp *= 0.5f) {
          const float s = static_cast<float>(cells) / static_cast<float>(size);
          v += amp * TiledNoise(static_cast<float>(x) * s, static_cast<float>(y) * s, cells,
                                static_cast<uint32_t>(ch * 7919 + o * 104729));
          total += amp;
        }
        px[static_cast<size_t>((y * size + x) * 4 + ch)] =
            static_cast<uint8_t>(std::clamp(v / total, 0.0f, 1.0f) * 255);
      }
    }
  }
  return px;
}

}  // namespace kelpa
