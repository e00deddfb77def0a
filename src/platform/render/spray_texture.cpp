/*
 * Paints the spray sprite on the CPU, one pixel at a time, from a soft core and hashed droplets;
 * the same size gives the same picture each time.
 */
#include "platform/render/spray_texture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/render_noise.h"

namespace kelpa {

std::vector<uint8_t> MakeSprayTexture(int size) {
  // Droplets around the core, each placed and sized by a hash of its number.
  constexpr uint32_t kDroplets = 14;
  // Starts all white, so only alpha is written below.
  std::vector<uint8_t> px(static_cast<size_t>(size * size * 4), 255);
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - half) / half,
                  dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float r = std::sqrt(dx * dx + dy * dy);
      float a = std::exp(-r * r * 4.5f) * 0.75f;
      for (uint32_t d = 0; d < kDroplets; ++d) {
        const float ang = Hash01(d * 3 + 1) * 6.2831853f, dist = 0.25f + 0.55f * Hash01(d * 3 + 2);
        const float rad = 0.06f + 0.09f * Hash01(d * 3 + 3);
        const float ex = dx - std::cos(ang) * dist, ey = dy - std::sin(ang) * dist;
        // The strongest shape wins instead of adding up, so overlaps don't saturate.
        a = std::max(a, std::exp(-(ex * ex + ey * ey) / (rad * rad)) * 0.9f);
      }
      // Fades the outer quarter: full at r = 0.75, half at 0.875, nothing from 1 on, corners
      // included.
      a *= std::clamp((1.0f - r) * 4.0f, 0.0f, 1.0f);
      px[static_cast<size_t>((y * size + x) * 4 + 3)] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255);
    }
  }
  return px;
}

}  // namespace kelpa
