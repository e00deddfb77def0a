#pragma once
// Shapes for the logos as signed distances (negative inside), so one set of shapes gives the
// letters, their outline and their shadow, all anti-aliased at any size. Shapes live in their own
// units with y up; a LogoMapping places them on a texture (y down) with an optional italic slant.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/texture.h"

namespace kelpa::logo {

struct Box {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  bool Near(Vec2 p, float margin) const {
    return p.x >= min.x - margin && p.x <= max.x + margin && p.y >= min.y - margin && p.y <= max.y + margin;
  }
};

struct Shape {
  Box bounds;
  std::function<float(Vec2)> distance;
};

class ShapeSet {
 public:
  void Add(Shape s) { shapes_.push_back(std::move(s)); }
  void Append(const ShapeSet& other);
  // The union's distance at p; `cutoff` when nothing lies within it (shapes farther away are
  // skipped, which is what keeps a texture's worth of look-ups cheap).
  float Distance(Vec2 p, float cutoff) const;
  Box Bounds() const;
  bool Empty() const { return shapes_.empty(); }
  const std::vector<Shape>& shapes() const { return shapes_; }

 private:
  std::vector<Shape> shapes_;
};

Shape Disc(Vec2 centre, float radius);
// A stroke of half-width r from a to b; each end is round, or cut square across when butt.
Shape Segment(Vec2 a, Vec2 b, float r, bool buttA, bool buttB);
Shape Polygon(std::vector<Vec2> points);
// Inside the first disc and outside the second: a crescent where they overlap most.
Shape Crescent(Vec2 outerCentre, float outerRadius, Vec2 innerCentre, float innerRadius);
// The circle through three points (centre, radius in z); they must not lie on one line.
Vec3 CircleThrough(Vec2 a, Vec2 b, Vec2 c);

// A polyline stroked `width` wide, each inner corner rounded with a centre-line radius of
// `radius` (less where the segments are short); square ends unless closed.
void AddPath(ShapeSet& set, std::vector<Vec2> points, float width, float radius, bool closed = false);
// The same with a radius for each corner (points.size() entries; the ends' are not used).
void AddPath(ShapeSet& set, std::vector<Vec2> points, float width, const std::vector<float>& radii,
             bool closed = false);

// The logo's own letterforms: heavy, geometric, rounded square. Cap height 100 units, baseline
// y = 0; `stroke` is the weight in those units. Letters: A E F G K L M O P R S U and the space.
struct LetterStyle {
  float stroke = 26;
  float spacing = 9;  // between letters
  float space = 34;   // width of a blank
};
// The word starting at x = 0; its advance (width) in `width`. Letters it has no form for are
// left out with a warning.
ShapeSet Word(std::string_view text, const LetterStyle& style, float* width = nullptr);

// From shape units to texture pixels: px = origin.x + scale * (x + slant * y), py = origin.y - scale * y.
struct LogoMapping {
  Vec2 origin{0, 0};
  float scale = 1;
  float slant = 0;
  Vec2 ToPixel(Vec2 p) const { return {origin.x + scale * (p.x + slant * p.y), origin.y - scale * p.y}; }
  Vec2 ToShape(Vec2 px) const {
    const float y = (origin.y - px.y) / scale;
    return {(px.x - origin.x) / scale - slant * y, y};
  }
};

// Distances in texture pixels from a shape set, over the whole texture, kept to +-cutoff.
class DistanceField {
 public:
  DistanceField(const ShapeSet& shapes, const LogoMapping& mapping, int width, int height, float cutoff);
  // Pixels from the shapes at pixel (x, y); cutoff outside the texture.
  float At(int x, int y) const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  // The rows of tiles fromTile..toTile.
  void Fill(const ShapeSet& shapes, const LogoMapping& mapping, float cutoffUnits, int fromTile, int toTile);

  int width_, height_;
  float cutoff_;
  std::vector<float> d_;
};

// Paints the shapes grown by `grow` pixels (negative shrinks), moved by `offset` pixels, with an
// edge `soft` pixels wide (1: crisp; more for shadows and glows) over what the texture holds.
// `shade` gives the colour at a pixel; its alpha multiplies the coverage.
void Paint(Texture& texture, const DistanceField& field, const std::function<Color(int x, int y)>& shade,
           float grow = 0, Vec2 offset = {0, 0}, float soft = 1);

// A colour between a and b, t clamped to 0..1.
Color Mix(Color a, Color b, float t);

}  // namespace kelpa::logo
