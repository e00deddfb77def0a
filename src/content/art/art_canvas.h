#pragma once
// A picture painted on the CPU in layers, for the game's own illustrations (the spot cards):
// straight-alpha colours, every shape blended over what is there with anti-aliased edges.
// (0, 0) is the top-left corner, y runs down, one unit a pixel.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/texture.h"

namespace kelpa {

class ArtCanvas {
 public:
  // The colour (alpha included) painted at a point, for fills that vary across a shape.
  using Shade = std::function<Color(Vec2)>;

  ArtCanvas(int width, int height, Color fill = Color::Clear());
  int width() const { return width_; }
  int height() const { return height_; }
  Color At(int x, int y) const;

  // One pixel, blended over by `coverage` (0..1) of the colour; outside the picture nothing.
  void Paint(int x, int y, Color color, float coverage = 1);
  // Every pixel: `shade` gets the pixel's centre and its colour now and returns the new colour.
  void Each(const std::function<Color(Vec2, Color)>& shade);
  // A closed polygon (even-odd, so a loop inside it leaves a hole).
  void FillPolygon(const std::vector<Vec2>& polygon, const Shade& shade);
  void FillPolygon(const std::vector<Vec2>& polygon, Color color);
  // An ellipse; `soft` pixels of its rim fade out (0: a crisp edge).
  void Ellipse(Vec2 centre, Vec2 radii, Color color, float soft = 0);
  void Ellipse(Vec2 centre, Vec2 radii, const Shade& shade, float soft = 0);
  // A line through `points` of the given half width, drawn once where its pieces overlap.
  void Stroke(const std::vector<Vec2>& points, float halfWidth, Color color, float soft = 0);
  // Mirrors the picture left to right.
  void FlipX();
  // Clears everything outside a rectangle of rounded corners inset by `inset` pixels.
  void RoundCorners(float radius, float inset = 0);

  TexturePtr ToTexture(const std::string& name) const;

  // Colour helpers the painters share (inline: they run for every pixel of every layer).
  static Color Mix(Color a, Color b, float t) {  // t clamped to 0..1
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  static Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }  // alpha kept

 private:
  void Blend(int x, int y, Color c, float coverage);  // inside the picture only

  int width_, height_;
  std::vector<Color> pixels_;  // rows top first
};

// Smooth value noise and its octave sums, hashed from the coordinates (never the game's random
// draws), about 0..1.
float ArtNoise(Vec2 p, uint32_t seed);
float ArtFbm(Vec2 p, int octaves, uint32_t seed);
float SmoothStep(float edge0, float edge1, float x);

}  // namespace kelpa
