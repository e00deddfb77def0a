/*
 * Draws shapes into a plain pixel array and hands it to the PNG writer. Shapes end in Dot, whose
 * bounds check does the final clipping, so callers may pass coordinates outside the picture. Line
 * is built from Disc, while FillPolygon works row by row from edge crossings. Later shapes
 * overwrite earlier ones, so call order decides what shows.
 */
#include "platform/render/image_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/png_file.h"

namespace kelpa {
namespace {

uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

}  // namespace

ImageCanvas::Rgba ImageCanvas::FromColor(Color c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

ImageCanvas::ImageCanvas(int width, int height) : ImageCanvas(width, height, Rgba{}) {}

// Negative sizes become 0, giving an empty picture. The pixel count reads width_ and height_, so
// they must stay declared before pixels_.
ImageCanvas::ImageCanvas(int width, int height, Rgba fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

ImageCanvas::Rgba ImageCanvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void ImageCanvas::Dot(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

void ImageCanvas::FillRect(int x, int y, int width, int height, Rgba c) {
  const int x0 = std::max(x, 0), x1 = std::min(x + width, width_);
  const int y0 = std::max(y, 0), y1 = std::min(y + height, height_);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) Dot(px, py, c);
  }
}

void ImageCanvas::Disc(Vec2 p, float radius, Rgba c) {
  const int r = static_cast<int>(std::ceil(radius));
  const int cx = static_cast<int>(std::lround(p.x)), cy = static_cast<int>(std::lround(p.y));
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      // The extra 0.25 rounds out small discs: radius 1 gives a plus of 5 pixels (limit 1.25),
      // radius 1.5 a full 3 x 3 block (limit 2.5, corners at 2). Radius 0 still draws the centre.
      if (static_cast<float>(dx * dx + dy * dy) <= radius * radius + 0.25f) Dot(cx + dx, cy + dy, c);
    }
  }
}

void ImageCanvas::Line(Vec2 a, Vec2 b, float radius, Rgba c, float dash) {
  const float len = glm::length(b - a);
  // Two discs a pixel: no gaps along a thin line.
  const int steps = std::max(1, static_cast<int>(len * 2));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    // With dash 4, discs centred 0 to 4 along the line are drawn, those beyond 4 and short of 8
    // skipped, and the pattern starts again at 8.
    if (dash > 0 && std::fmod(t * len, 2 * dash) > dash) continue;
    Disc(a + (b - a) * t, radius, c);
  }
}

void ImageCanvas::FillPolygon(const std::vector<Vec2>& poly, Rgba c, int x0, int y0, int x1, int y1) {
  std::vector<float> xs;
  for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) {
    const float sy = static_cast<float>(y) + 0.5f;
    xs.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
      const Vec2 a = poly[i];
      const Vec2 b = poly[(i + 1) % poly.size()];
      // An edge counts when exactly one end lies at or above the scan line. A vertex shared by two
      // edges is thus not counted twice on the way through, crossings come in pairs, and
      // horizontal edges drop out before the division by b.y - a.y.
      if ((a.y <= sy) != (b.y <= sy)) xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Takes pixels whose centre lies from the left crossing up to, but not including, the right
      // one. Crossings at 2.0 and 5.0 give ceil(1.5) = 2 and ceil(4.5) = 5, so pixels 2, 3 and 4;
      // polygons sharing an edge don't both paint the same pixel.
      const int from = std::max(x0, static_cast<int>(std::ceil(xs[i] - 0.5f)));
      const int to = std::min(x1, static_cast<int>(std::ceil(xs[i + 1] - 0.5f)));
      for (int x = from; x < to; ++x) Dot(x, y, c);
    }
  }
}

bool ImageCanvas::WritePng(const std::string& path, std::string* error) const {
  // An empty picture counts as opaque here and then fails in WritePngFile with "no pixels".
  const bool opaque = std::all_of(pixels_.begin(), pixels_.end(), [](const Rgba& p) { return p.a == 255; });
  const int channels = opaque ? 3 : 4;
  std::vector<uint8_t> bytes;
  bytes.reserve(pixels_.size() * static_cast<size_t>(channels));
  for (const Rgba& p : pixels_) {
    bytes.insert(bytes.end(), {p.r, p.g, p.b});
    if (!opaque) bytes.push_back(p.a);
  }
  return WritePngFile(path, width_, height_, channels, bytes, false, error);
}

}  // namespace kelpa
