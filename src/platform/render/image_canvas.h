#pragma once
// An RGBA picture drawn on the CPU (charts and previews for tuning by eye), written as a PNG.
// (0, 0) is the top-left pixel; whatever is drawn outside the picture is left out.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace kelpa {

class ImageCanvas {
 public:
  struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
  };
  // Each channel clamped to 0..1 and rounded to the nearest byte.
  static Rgba FromColor(Color c);

  // Opaque black unless filled otherwise.
  ImageCanvas(int width, int height);
  ImageCanvas(int width, int height, Rgba fill);
  int width() const { return width_; }
  int height() const { return height_; }
  // Transparent black outside the picture.
  Rgba At(int x, int y) const;

  // Drawing replaces what is there, alpha included; nothing is blended.
  void Dot(int x, int y, Rgba c);
  void FillRect(int x, int y, int width, int height, Rgba c);
  // Every pixel whose offset from the rounded centre lies within `radius`.
  void Disc(Vec2 centre, float radius, Rgba c);
  // Discs of `radius` along a to b; with dash > 0, dashes and gaps of that length.
  void Line(Vec2 a, Vec2 b, float radius, Rgba c, float dash = 0);
  // Even-odd fill of a closed polygon (so a loop inside it leaves a hole), by pixel centres,
  // kept to x0 <= x < x1, y0 <= y < y1.
  void FillPolygon(const std::vector<Vec2>& polygon, Rgba c, int x0, int y0, int x1, int y1);

  // An opaque picture goes out as RGB, one with any see-through pixel as RGBA. False with
  // `error` set when the file can't be written.
  bool WritePng(const std::string& path, std::string* error = nullptr) const;

 private:
  int width_, height_;
  std::vector<Rgba> pixels_;  // rows top first
};

}  // namespace kelpa
