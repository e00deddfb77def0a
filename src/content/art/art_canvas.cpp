/*
 * Rasterises shapes into an array of straight-alpha pixels. Polygons gather coverage row by row
 * from their edge crossings, while ellipses and strokes turn a signed distance into coverage; both
 * then go through Blend. Blend does not check its coordinates, so each shape first limits its
 * loops to the picture. Each, FlipX and RoundCorners work on the pixels as they stand, so they
 * affect only what was painted before them. The noise functions keep no state: the same point and
 * seed give the same value.
 */
#include "content/art/art_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kelpa {
namespace {

constexpr int kSubRows = 4;  // sub-scanlines per pixel row: vertical anti-aliasing of polygons

// Each step can be undone (a shift folded in, or a product with an odd number), so different
// inputs give different outputs.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

float Lattice(int x, int y, uint32_t seed) {
  // The casts to unsigned make negative coordinates wrap in a defined way instead of overflowing.
  const uint32_t h = Hash(static_cast<uint32_t>(x) * 0x8da6b343U ^ static_cast<uint32_t>(y) * 0xd8163841U ^
                          seed * 0xcb1ab31fU);
  // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so the result is at
  // least 0 and stays below 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

// Coverage of a pixel by the inside of a shape at signed distance `d` (negative inside).
float Coverage(float d, float soft) {
  // The soft fade is centred on the edge: full at -soft, half at 0, nothing at +soft. The crisp
  // edge does the same within one pixel, so d = 0.25 gives 0.25.
  if (soft > 0) return 1 - SmoothStep(-soft, soft, d);
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float len2 = glm::dot(ba, ba);
  // Clamping h keeps the nearest point between a and b. When both ends coincide, h is 0 and the
  // result is the distance to a.
  const float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * h);
}

}  // namespace

// The two edges must differ, since their difference is the divisor. A quarter of the way gives
// 0.0625 * 2.5 = 0.156.
float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float ArtNoise(Vec2 p, uint32_t seed) {
  // Floor rather than a plain cast, so negative points fall in the right cell: -0.3 lies in cell
  // -1 at fraction 0.7. A cast would give cell 0 and a seam at the axes.
  const float fx = std::floor(p.x), fy = std::floor(p.y);
  const int x = static_cast<int>(fx), y = static_cast<int>(fy);
  const float u = SmoothStep(0, 1, p.x - fx), v = SmoothStep(0, 1, p.y - fy);
  const float a = Lattice(x, y, seed), b = Lattice(x + 1, y, seed);
  const float c = Lattice(x, y + 1, seed), d = Lattice(x + 1, y + 1, seed);
  // Blends the upper pair and the lower pair along x, then the two results along y. Neighbouring
  // cells share their corner values, so the noise has no step between cells.
  return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

float ArtFbm(Vec2 p, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, total = 0;
  // Each octave has half the weight, about twice the frequency and its own seed. Dividing by the
  // sum of the weights (0.875 for three octaves) keeps the range of a single octave, so at least
  // one octave is needed.
  for (int o = 0; o < octaves; ++o, amp *= 0.5f, p *= 2.03f) {
    sum += amp * ArtNoise(p, seed + static_cast<uint32_t>(o) * 101U);
    total += amp;
  }
  return sum / total;
}

ArtCanvas::ArtCanvas(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), fill) {}

Color ArtCanvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  return pixels_[static_cast<size_t>(y * width_ + x)];
}

// Source over destination in straight alpha, which needs the division by the resulting alpha.
// Half-opaque over half-opaque gives a = 0.75 and k = 0.25, so the new colour weighs two thirds
// and the old one a third.
void ArtCanvas::Blend(int x, int y, Color s, float coverage) {
  const float sa = std::clamp(s.a * coverage, 0.0f, 1.0f);
  if (sa <= 0) return;
  Color& d = pixels_[static_cast<size_t>(y * width_ + x)];
  const float a = sa + d.a * (1 - sa);
  if (a <= 0) return;
  const float k = d.a * (1 - sa);
  d = {(s.r * sa + d.r * k) / a, (s.g * sa + d.g * k) / a, (s.b * sa + d.b * k) / a, a};
}

void ArtCanvas::Paint(int x, int y, Color color, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Blend(x, y, color, coverage);
}

void ArtCanvas::FlipX() {
  for (int y = 0; y < height_; ++y) {
    auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    std::reverse(row, row + width_);
  }
}

// The returned colour replaces the pixel, alpha included; nothing is blended here.
void ArtCanvas::Each(const std::function<Color(Vec2, Color)>& shade) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Color& c = pixels_[static_cast<size_t>(y * width_ + x)];
      c = shade(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), c);
    }
  }
}

void ArtCanvas::FillPolygon(const std::vector<Vec2>& polygon, Color color) {
  FillPolygon(polygon, [color](Vec2) { return color; });
}

// Scanline fill: on each of the sub-rows the edge crossings are sorted and paired, and the spans
// between the pairs add to the row's coverage. The colour is blended once per pixel when the row
// is complete.
void ArtCanvas::FillPolygon(const std::vector<Vec2>& polygon, const Shade& shade) {
  if (polygon.size() < 3) return;
  float top = polygon[0].y, bottom = polygon[0].y;
  for (Vec2 p : polygon) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(bottom)));
  std::vector<float> cover(static_cast<size_t>(width_) + 1, 0);
  std::vector<float> xs;
  for (int y = y0; y <= y1; ++y) {
    int left = width_, right = -1;
    for (int s = 0; s < kSubRows; ++s) {
      // Samples the middle of each sub-row: y + 0.125, 0.375, 0.625 and 0.875.
      const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSubRows;
      xs.clear();
      for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        // One end counts as above when it lies exactly on the scanline, the other does not, so a
        // shared corner is not counted twice and the crossings stay even in number. Level edges
        // never pass the test, which keeps the divisor from being zero.
        if ((a.y <= sy) != (b.y <= sy)) xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        // Exact horizontal coverage of the span, a quarter row deep.
        const float xa = std::clamp(xs[i], 0.0f, static_cast<float>(width_));
        const float xb = std::clamp(xs[i + 1], 0.0f, static_cast<float>(width_));
        if (xb <= xa) continue;
        const int ia = static_cast<int>(xa), ib = std::min(static_cast<int>(xb), width_ - 1);
        constexpr float w = 1.0f / kSubRows;
        // A span from 2.25 to 2.75 adds 0.5 * 0.25 = 0.125 to pixel 2. One from 2.5 to 5.25 adds
        // 0.125 to pixel 2, 0.25 to pixels 3 and 4, and 0.0625 to pixel 5.
        if (ia == ib) {
          cover[static_cast<size_t>(ia)] += (xb - xa) * w;
        } else {
          cover[static_cast<size_t>(ia)] += (static_cast<float>(ia + 1) - xa) * w;
          for (int k = ia + 1; k < ib; ++k) cover[static_cast<size_t>(k)] += w;
          cover[static_cast<size_t>(ib)] += std::min(1.0f, xb - static_cast<float>(ib)) * w;
        }
        left = std::min(left, ia);
        right = std::max(right, ib);
      }
    }
    for (int x = left; x <= right; ++x) {
      float& c = cover[static_cast<size_t>(x)];
      if (c > 0) {
        Blend(x, y, shade(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)),
              std::min(c, 1.0f));
      }
      // The buffer is reused for the next row, so the touched range must go back to zero.
      c = 0;
    }
  }
}

void ArtCanvas::Ellipse(Vec2 centre, Vec2 radii, Color color, float soft) {
  Ellipse(
      centre, radii, [color](Vec2) { return color; }, soft);
}

void ArtCanvas::Ellipse(Vec2 centre, Vec2 radii, const Shade& shade, float soft) {
  // Also keeps the divisions by the radii below from meeting a zero.
  if (radii.x <= 0 || radii.y <= 0) return;
  const float minR = std::min(radii.x, radii.y);
  // The distance below is scaled by the short radius, so the fade reaches further along the long one.
  const Vec2 reach = radii * (1 + (soft + 1) / minR);
  const int x0 = std::max(0, static_cast<int>(centre.x - reach.x));
  const int x1 = std::min(width_ - 1, static_cast<int>(centre.x + reach.x));
  const int y0 = std::max(0, static_cast<int>(centre.y - reach.y));
  const int y1 = std::min(height_ - 1, static_cast<int>(centre.y + reach.y));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // Distance in pixels, close enough for a rim of a pixel or a soft fade.
      const float d = (glm::length((p - centre) / radii) - 1) * minR;
      const float c = Coverage(d, soft);
      if (c > 0) Blend(x, y, shade(p), c);
    }
  }
}

void ArtCanvas::Stroke(const std::vector<Vec2>& points, float halfWidth, Color color, float soft) {
  if (points.size() < 2) return;
  Vec2 lo = points[0], hi = points[0];
  for (Vec2 p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // The extra pixel leaves room for the anti-aliased rim.
  const float reach = halfWidth + soft + 1;
  const int x0 = std::max(0, static_cast<int>(lo.x - reach)),
            x1 = std::min(width_ - 1, static_cast<int>(hi.x + reach));
  const int y0 = std::max(0, static_cast<int>(lo.y - reach)),
            y1 = std::min(height_ - 1, static_cast<int>(hi.y + reach));
  // A line wholly off the picture leaves an empty box, whose size must not reach the allocation
  // below.
  if (x1 < x0 || y1 < y0) return;
  // Each piece marks the pixels near it; the line is blended once with the strongest mark.
  const int bw = x1 - x0 + 1;
  std::vector<float> cover(static_cast<size_t>(bw * (y1 - y0 + 1)), 0);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 a = points[i], b = points[i + 1];
    const int sx0 = std::max(x0, static_cast<int>(std::min(a.x, b.x) - reach));
    const int sx1 = std::min(x1, static_cast<int>(std::max(a.x, b.x) + reach));
    const int sy0 = std::max(y0, static_cast<int>(std::min(a.y, b.y) - reach));
    const int sy1 = std::min(y1, static_cast<int>(std::max(a.y, b.y) + reach));
    for (int y = sy0; y <= sy1; ++y) {
      for (int x = sx0; x <= sx1; ++x) {
        const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        float& m = cover[static_cast<size_t>((y - y0) * bw + (x - x0))];
        // Taking the maximum instead of a sum keeps a half-transparent line even at its joints.
        m = std::max(m, Coverage(SegmentDistance(p, a, b) - halfWidth, soft));
      }
    }
  }
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float m = cover[static_cast<size_t>((y - y0) * bw + (x - x0))];
      if (m > 0) Blend(x, y, color, m);
    }
  }
}

void ArtCanvas::RoundCorners(float radius, float inset) {
  const Vec2 half(static_cast<float>(width_) * 0.5f - inset, static_cast<float>(height_) * 0.5f - inset);
  const Vec2 centre(static_cast<float>(width_) * 0.5f, static_cast<float>(height_) * 0.5f);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // Folds the picture into one quadrant and measures from the centre of the corner arc. With
      // 100 by 100 pixels, radius 10 and no inset, the corner pixel gives q = (9.5, 9.5) and d =
      // 13.4 - 10 = 3.4, so it is cleared.
      const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
      const float d = glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
      Color& c = pixels_[static_cast<size_t>(y * width_ + x)];
      // Only alpha is scaled; the colour channels stay as they were, as straight alpha requires.
      c.a *= Coverage(d, 0);
    }
  }
}

// Leaves the canvas unchanged, so it can be painted further and converted again.
TexturePtr ArtCanvas::ToTexture(const std::string& name) const {
  auto t = std::make_shared<Texture>(width_, height_);
  t->SetPixels(pixels_);
  t->name = name;
  t->repeat = false;
  t->filtered = true;
  return t;
}

}  // namespace kelpa
