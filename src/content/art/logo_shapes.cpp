/*
 * Builds lettering out of signed-distance shapes and paints it onto textures. Word places letter
 * forms side by side, and each form adds its strokes to a ShapeSet through AddPath or Slant. A
 * DistanceField then samples the set at pixel centres, converts the distances to pixels and limits
 * them to its cutoff. Paint turns those stored distances into edge coverage and blends a shaded
 * colour, so one field can serve several passes with different growth and offsets. Both the field
 * and Paint split their rows among threads and return once all bands are done.
 */
#include "content/art/logo_shapes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

#include "platform/core/log.h"

namespace kelpa::logo {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kArcSteps = 10;  // segments per rounded corner: smooth at the sizes the logos are drawn
constexpr int kTile = 16;      // pixels a side of the tiles the field culls its shapes by

Box BoxOf(std::initializer_list<Vec2> points, float margin) {
  // Starts inside out so that the first point sets both corners.
  Box b{Vec2(1e9f), Vec2(-1e9f)};
  for (Vec2 p : points) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  b.min -= Vec2(margin);
  b.max += Vec2(margin);
  return b;
}

// The corner at p between the way from a and the way to b, rounded: the arc's points from the
// tangent on a's side to the one on b's side; p alone where the path runs straight on.
std::vector<Vec2> Fillet(Vec2 a, Vec2 p, Vec2 b, float radius) {
  const Vec2 u = a - p, v = b - p;
  const float lu = glm::length(u), lv = glm::length(v);
  if (radius <= 0 || lu < 1e-4f || lv < 1e-4f) return {p};
  const Vec2 du = u / lu, dv = v / lv;
  // The angle between the two legs: pi where the path runs straight on, near 0 where it doubles
  // back. The clamp keeps rounding from pushing acos out of its domain.
  const float theta = std::acos(std::clamp(glm::dot(du, dv), -1.0f, 1.0f));
  // At both extremes the corner stays sharp: on a straight run du + dv vanishes and has no
  // direction to normalise, and on a doubled-back path the tangent below goes to zero.
  if (theta > kPi - 1e-3f || theta < 1e-3f) return {p};
  // Each corner may take half of a shared segment.
  float d = radius / std::tan(theta / 2);
  // When the cut is shortened, the radius must shrink with it to stay tangent to both legs. A
  // right angle with radius 28 and a leg of 40 wants d = 28, gets 20, and r becomes 20 too.
  d = std::min({d, lu / 2, lv / 2});
  const float r = d * std::tan(theta / 2);
  const Vec2 t1 = p + du * d, t2 = p + dv * d;
  // The arc's centre lies on the bisector of the corner, at the distance that puts it r away from
  // both legs.
  const Vec2 c = p + glm::normalize(du + dv) * (r / std::sin(theta / 2));
  float a1 = std::atan2(t1.y - c.y, t1.x - c.x);
  float a2 = std::atan2(t2.y - c.y, t2.x - c.x);
  // Brought into -pi..pi below so the arc takes the short way round: from 170 to -170 degrees the
  // difference is -340, which becomes 20.
  float sweep = a2 - a1;
  while (sweep > kPi) sweep -= 2 * kPi;
  while (sweep < -kPi) sweep += 2 * kPi;
  std::vector<Vec2> out;
  // Runs up to and including kArcSteps, so both tangent points are in the output.
  for (int s = 0; s <= kArcSteps; ++s) {
    const float ang = a1 + sweep * static_cast<float>(s) / kArcSteps;
    out.push_back(c + r * Vec2(std::cos(ang), std::sin(ang)));
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- shapes

void ShapeSet::Append(const ShapeSet& other) {
  shapes_.insert(shapes_.end(), other.shapes_.begin(), other.shapes_.end());
}

// The union of the shapes is their smallest distance. The best value so far serves as the limit
// for Near, so more shapes are skipped as it shrinks; with nothing closer the result is the cutoff
// itself.
float ShapeSet::Distance(Vec2 p, float cutoff) const {
  float d = cutoff;
  for (const Shape& s : shapes_) {
    if (s.bounds.Near(p, d)) d = std::min(d, s.distance(p));
  }
  return d;
}

Box ShapeSet::Bounds() const {
  // An empty set returns this inside-out box, with min above max.
  Box b{Vec2(1e9f), Vec2(-1e9f)};
  for (const Shape& s : shapes_) {
    b.min = glm::min(b.min, s.bounds.min);
    b.max = glm::max(b.max, s.bounds.max);
  }
  return b;
}

Shape Disc(Vec2 centre, float radius) {
  return {BoxOf({centre}, radius), [=](Vec2 p) { return glm::length(p - centre) - radius; }};
}

// A thick line with round ends, either of which can be cut flat at its end point.
Shape Segment(Vec2 a, Vec2 b, float r, bool buttA, bool buttB) {
  const Vec2 ba = b - a;
  // The lower limit keeps a segment of no length from dividing by zero; it then acts as a disc
  // round a.
  const float len2 = std::max(glm::dot(ba, ba), 1e-8f);
  const Vec2 dir = ba / std::sqrt(len2);
  return {BoxOf({a, b}, r), [=](Vec2 p) {
            const Vec2 pa = p - a;
            const float h = std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f);
            float d = glm::length(pa - ba * h) - r;
            if (buttA) d = std::max(d, glm::dot(a - p, dir));
            // Intersects with the half-plane that ends at b. For r = 10, a point 3 beyond b on the
            // axis is 7 deep in the round cap, but this raises d to 3, outside. The cut at a
            // mirrors it.
            if (buttB) d = std::max(d, glm::dot(p - b, dir));
            return d;
          }};
}

// The points are moved into the closure only after the box is built from them. The outline closes
// itself from the last point to the first.
Shape Polygon(std::vector<Vec2> points) {
  Box b{Vec2(1e9f), Vec2(-1e9f)};
  for (Vec2 p : points) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return {b, [pts = std::move(points)](Vec2 p) {
            // Distance to the nearest edge, negative inside (even-odd).
            float d2 = 1e30f;
            bool inside = false;
            const size_t n = pts.size();
            // j trails i by one, starting at the last point, so the closing edge is handled first.
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
              const Vec2 e = pts[j] - pts[i], w = p - pts[i];
              const Vec2 q = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-8f), 0.0f, 1.0f);
              d2 = std::min(d2, glm::dot(q, q));
              // The two flags agree only when the edge crosses the height of p. Counting a point
              // at exactly that height on one side only keeps a shared corner from flipping the
              // result twice.
              const bool up = pts[i].y <= p.y, down = pts[j].y > p.y;
              if (up == down) {
                const float cross = e.x * w.y - e.y * w.x;
                // Flips for each crossing at greater x than p; the sign of the cross product that
                // means this depends on whether the edge rises or falls.
                if ((cross > 0) == up) inside = !inside;
              }
            }
            const float d = std::sqrt(d2);
            return inside ? -d : d;
          }};
}

// The outer disc with the inner one taken out of it.
Shape Crescent(Vec2 outerCentre, float outerRadius, Vec2 innerCentre, float innerRadius) {
  // The tips, where the circles cross: beyond them the two circles' distances alone would stay
  // small for a long way and draw a spike out of each tip.
  const Vec2 axis = innerCentre - outerCentre;
  const float dc = std::max(glm::length(axis), 1e-6f);
  // Distance from the outer centre to the line through both tips, with h half the tips' spacing.
  // Two radii of 5 with centres 6 apart give along = 36 / 12 = 3 and h = 4.
  const float along = (outerRadius * outerRadius - innerRadius * innerRadius + dc * dc) / (2 * dc);
  // The clamp keeps the root real when the circles just touch or miss each other.
  const float h = std::sqrt(std::max(outerRadius * outerRadius - along * along, 0.0f));
  const Vec2 mid = outerCentre + axis * (along / dc);
  const Vec2 perp = Vec2(-axis.y, axis.x) / dc;
  const Vec2 tipA = mid - perp * h, tipB = mid + perp * h;
  return {BoxOf({outerCentre}, outerRadius), [=](Vec2 p) {
            const float outer = glm::length(p - outerCentre) - outerRadius;
            const float inner = glm::length(p - innerCentre) - innerRadius;
            float d = std::max(outer, -inner);
            // Position along the line of the tips: 0 at tipA and 2h at tipB. Past either one, the
            // distance to that tip takes over if it is larger.
            const float t = glm::dot(p - tipA, perp);
            if (t < 0) d = std::max(d, glm::length(p - tipA));
            if (t > 2 * h) d = std::max(d, glm::length(p - tipB));
            return d;
          }};
}

// Returns the centre in x and y and the radius in z. The points must not lie on one line, where d
// is zero. For (0,0), (2,0) and (0,2), d is 8, the centre (1,1) and the radius 1.41.
Vec3 CircleThrough(Vec2 a, Vec2 b, Vec2 c) {
  const float d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  const float a2 = glm::dot(a, a), b2 = glm::dot(b, b), c2 = glm::dot(c, c);
  const Vec2 centre{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                    (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
  return {centre.x, centre.y, glm::length(a - centre)};
}

void AddPath(ShapeSet& set, std::vector<Vec2> points, float width, float radius, bool closed) {
  // Has to come before the call, which moves the points away.
  const std::vector<float> radii(points.size(), radius);
  AddPath(set, std::move(points), width, radii, closed);
}

// Rounds the corners into a chain of points, then adds one Segment for each link. The overload
// with a single radius ends here as well.
void AddPath(ShapeSet& set, std::vector<Vec2> points, float width, const std::vector<float>& radii,
             bool closed) {
  const size_t n = points.size();
  if (n < 2) return;
  std::vector<Vec2> line;
  for (size_t i = 0; i < n; ++i) {
    const bool end = !closed && (i == 0 || i + 1 == n);
    if (end) {
      line.push_back(points[i]);
      continue;
    }
    const Vec2 prev = points[(i + n - 1) % n], next = points[(i + 1) % n];
    // Corners without an entry in the list stay sharp. Entries for the ends of an open path are
    // not read, but they hold the place of their points.
    const float r = i < radii.size() ? radii[i] : 0.0f;
    for (Vec2 q : Fillet(prev, points[i], next, r)) line.push_back(q);
  }
  // Repeating the first point makes the last link close the ring.
  if (closed) line.push_back(line.front());
  const float half = width / 2;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    // Only the two free ends of an open path are cut flat. Inner links keep their round ends,
    // which fill the wedge on the outside of each bend.
    const bool buttA = !closed && i == 0;
    const bool buttB = !closed && i + 2 == line.size();
    set.Add(Segment(line[i], line[i + 1], half, buttA, buttB));
  }
}

// ---------------------------------------------------------------- letters

namespace {

// One letter drawn from x = 0: adds its strokes, returns its width. `s` is the stroke weight.
using LetterForm = float (*)(ShapeSet& out, float x, float s);

constexpr float H = 100;  // cap height

Vec2 P(float x0, float x, float y) {
  return {x0 + x, y};
}

// A stroke that leans, with ends cut level: its centre runs from (xb, yb) to (xt, yt), `s` thick
// across its run.
Shape Slant(float xb, float yb, float xt, float yt, float s) {
  const float len = std::hypot(xt - xb, yt - yb);
  // Half the width measured level, which grows with the lean so that the thickness across stays
  // `s`. With s = 20, a run of 30 and a rise of 40, len is 50 and hw 12.5. The top must lie above
  // the bottom.
  const float hw = s / 2 * len / std::max(yt - yb, 1e-3f);
  return Polygon({{xb - hw, yb}, {xb + hw, yb}, {xt + hw, yt}, {xt - hw, yt}});
}

float LetterA(ShapeSet& o, float x, float s) {
  // Centre lines sit half a stroke inside the letter's box, so the outer edges land on its sides
  // and top for whatever weight is used. The other forms place their strokes the same way.
  const float w = 76, t = s / 2;
  AddPath(o, {P(x, t, 0), P(x, t, H - t), P(x, w - t, H - t), P(x, w - t, 0)}, s, 28);
  AddPath(o, {P(x, t, 38), P(x, w - t, 38)}, s, 0);
  return w;
}

float LetterE(ShapeSet& o, float x, float s) {
  const float w = 60, t = s / 2;
  AddPath(o, {P(x, w, H - t), P(x, t, H - t), P(x, t, t), P(x, w, t)}, s, 14);
  AddPath(o, {P(x, t, 50), P(x, w - 7, 50)}, s, 0);
  return w;
}

float LetterF(ShapeSet& o, float x, float s) {
  const float w = 56, t = s / 2;
  AddPath(o, {P(x, w, H - t), P(x, t, H - t), P(x, t, 0)}, s, 14);
  AddPath(o, {P(x, t, 47), P(x, w - 9, 47)}, s, 0);
  return w;
}

float LetterG(ShapeSet& o, float x, float s) {
  const float w = 78, t = s / 2;
  AddPath(
      o,
      {P(x, w - 2, H - t), P(x, t, H - t), P(x, t, t), P(x, w - t, t), P(x, w - t, 47), P(x, w / 2 + 4, 47)},
      s, {0, 26, 26, 24, 6, 0});
  return w;
}

float LetterK(ShapeSet& o, float x, float s) {
  const float w = 72, t = s / 2;
  AddPath(o, {P(x, t, 0), P(x, t, H)}, s, 0);
  // The arm starts inside the stem so no ledge shows under it; the leg's top is hidden in the arm.
  const float len = std::hypot(w - 20 - (t - 3), H - 30);
  const float hw = s / 2 * len / (H - 30);
  const float xb = x + t - 3, yb = 30, xt = x + w - hw;
  Shape arm = Slant(xb, yb, xt, H, s);
  // Cuts the arm off to the left of x + 1. The old distance function is copied into the new one;
  // calling arm.distance from inside it would recurse. The bounds may stay as they are, since
  // cutting only makes the shape smaller.
  arm.distance = [d = arm.distance, left = x + 1](Vec2 p) { return std::max(d(p), left - p.x); };
  o.Add(std::move(arm));
  const float yj = 60;
  // The point of the arm's centre line at height yj, 30/70 of the way from its foot to its top.
  const float xj = xb + (xt - xb) * (yj - yb) / (H - yb);
  o.Add(Slant(x + w - hw, 0, xj, yj, s));
  return w;
}

float LetterL(ShapeSet& o, float x, float s) {
  const float w = 56, t = s / 2;
  AddPath(o, {P(x, t, H), P(x, t, t), P(x, w, t)}, s, 14);
  return w;
}

float LetterM(ShapeSet& o, float x, float s) {
  const float w = 92, t = s / 2;
  AddPath(o, {P(x, t, 0), P(x, t, H - t), P(x, w - t, H - t), P(x, w - t, 0)}, s, 18);
  // The middle stem starts on the centre line of the top bar, which hides its flat end.
  AddPath(o, {P(x, w / 2, H - t), P(x, w / 2, 0)}, s, 0);
  return w;
}

float LetterO(ShapeSet& o, float x, float s) {
  const float w = 80, t = s / 2;
  // Heavy strokes shrink the corners through the limit in Fillet: at s = 30 the short side is 50
  // long, so the radius drops from 28 to 25.
  AddPath(o, {P(x, t, t), P(x, w - t, t), P(x, w - t, H - t), P(x, t, H - t)}, s, 28, true);
  return w;
}

float LetterP(ShapeSet& o, float x, float s) {
  // The lower edge of the bowl moves up slightly with the weight: at s = 20 its centre line is at
  // 39. The path ends on the stem's centre line, which hides the cut.
  const float w = 68, t = s / 2, bowl = 37 + t * 0.2f;
  AddPath(o, {P(x, t, 0), P(x, t, H - t), P(x, w - t, H - t), P(x, w - t, bowl), P(x, t, bowl)}, s,
          {0, 14, 24, 24, 0});
  return w;
}

float LetterR(ShapeSet& o, float x, float s) {
  const float w = 70, t = s / 2, bowl = 37 + t * 0.2f;
  AddPath(o, {P(x, t, 0), P(x, t, H - t), P(x, w - t - 2, H - t), P(x, w - t - 2, bowl), P(x, t, bowl)}, s,
          {0, 14, 24, 24, 0});
  const float len = std::hypot(22, bowl);
  // The same formula as in Slant with the same lean, so the foot of the leg ends exactly at x + w.
  const float hw = s / 2 * len / bowl;
  o.Add(Slant(x + w - hw, 0, x + w - hw - 22, bowl, s));
  return w;
}

float LetterS(ShapeSet& o, float x, float s) {
  const float w = 66, t = s / 2, mid = 50;
  AddPath(o, {P(x, w, H - t), P(x, t, H - t), P(x, t, mid), P(x, w - t, mid), P(x, w - t, t), P(x, 0, t)}, s,
          {0, 18, 14, 14, 18, 0});
  return w;
}

float LetterU(ShapeSet& o, float x, float s) {
  const float w = 72, t = s / 2;
  AddPath(o, {P(x, t, H), P(x, t, t), P(x, w - t, t), P(x, w - t, H)}, s, 26);
  return w;
}

// Only these capitals have a form; a new letter needs both its function and a case here.
LetterForm FormOf(char c) {
  switch (c) {
    case 'A':
      return LetterA;
    case 'E':
      return LetterE;
    case 'F':
      return LetterF;
    case 'G':
      return LetterG;
    case 'K':
      return LetterK;
    case 'L':
      return LetterL;
    case 'M':
      return LetterM;
    case 'O':
      return LetterO;
    case 'P':
      return LetterP;
    case 'R':
      return LetterR;
    case 'S':
      return LetterS;
    case 'U':
      return LetterU;
    default:
      return nullptr;
  }
}

}  // namespace

// Moves a pen along x. Spacing goes between letters but not next to a space: with spacing 8 and
// space 40, "LO" is 56 + 8 + 80 = 144 wide and "LO LO" 328. A character without a form takes no
// room.
ShapeSet Word(std::string_view text, const LetterStyle& style, float* width) {
  ShapeSet out;
  float x = 0;
  bool first = true;
  for (char c : text) {
    if (c == ' ') {
      x += style.space;
      first = true;
      continue;
    }
    LetterForm form = FormOf(c);
    if (!form) {
      Log::Warning(std::string("logo lettering: no form for '") + c + "'");
      continue;
    }
    if (!first) x += style.spacing;
    x += form(out, x, style.stroke);
    first = false;
  }
  if (width) *width = x;
  return out;
}

// ---------------------------------------------------------------- painting

namespace {

// f(from, to) over bands of [0, n) on a few threads at once: the logos are painted at start-up,
// where they were a quarter of the time to the first frame. Every row (of pixels or tiles) is
// worked out from the shapes alone and written only by its own band, so the pixels are the same.
template <class F>
void InBands(int n, F&& f) {
  constexpr int kMostThreads = 8, kLeastRowsEach = 4;
  // Ten tile rows allow at most two threads, with a band of five each. hardware_concurrency may
  // return 0 when it does not know, and the lower limit turns that into one.
  const int threads = std::clamp(
      std::min(static_cast<int>(std::thread::hardware_concurrency()), n / kLeastRowsEach), 1, kMostThreads);
  const int band = (n + threads - 1) / threads;
  // jthread joins when destroyed, so the function cannot return while a helper still uses `f` by
  // reference.
  std::vector<std::jthread> helpers;
  for (int from = band; from < n; from += band)
    helpers.emplace_back([&f, from, band, n] { f(from, std::min(n, from + band)); });
  // The calling thread works on the first band itself, so with one thread no helper is started.
  f(0, std::min(n, band));
}

}  // namespace

DistanceField::DistanceField(const ShapeSet& shapes, const LogoMapping& mapping, int width, int height,
                             float cutoff)
    : width_(width), height_(height), cutoff_(cutoff), d_(static_cast<size_t>(width * height), cutoff) {
  // `scale` is pixels per shape unit: the cutoff is given in pixels, but shapes measure in their
  // own units.
  const float cutoffUnits = cutoff / mapping.scale;
  // Bands are counted in whole tiles, rounded up to include a partial last one (height 100 gives
  // 7), so no two threads write the same row.
  InBands((height + kTile - 1) / kTile,
          [&](int fromTile, int toTile) { Fill(shapes, mapping, cutoffUnits, fromTile, toTile); });
}

void DistanceField::Fill(const ShapeSet& shapes, const LogoMapping& mapping, float cutoffUnits, int fromTile,
                         int toTile) {
  const int width = width_, height = height_;
  const float cutoff = cutoff_;
  for (int ty = fromTile * kTile; ty < std::min(height, toTile * kTile); ty += kTile) {
    for (int tx = 0; tx < width; tx += kTile) {
      // The shapes that can come within the cutoff of this tile.
      const int x1 = std::min(tx + kTile, width), y1 = std::min(ty + kTile, height);
      const Vec2 c0 = mapping.ToShape({static_cast<float>(tx), static_cast<float>(ty)});
      const Vec2 c1 = mapping.ToShape({static_cast<float>(x1), static_cast<float>(ty)});
      const Vec2 c2 = mapping.ToShape({static_cast<float>(tx), static_cast<float>(y1)});
      const Vec2 c3 = mapping.ToShape({static_cast<float>(x1), static_cast<float>(y1)});
      // All four corners go in, so the box holds the tile even if the mapping turns it.
      Box tile = BoxOf({c0, c1, c2, c3}, cutoffUnits);
      std::vector<const Shape*> near;
      for (const Shape& s : shapes.shapes()) {
        if (s.bounds.max.x >= tile.min.x && s.bounds.min.x <= tile.max.x && s.bounds.max.y >= tile.min.y &&
            s.bounds.min.y <= tile.max.y) {
          near.push_back(&s);
        }
      }
      // The field was filled with the cutoff on construction, so a tile with nothing near is
      // already right.
      if (near.empty()) continue;
      for (int y = ty; y < y1; ++y) {
        for (int x = tx; x < x1; ++x) {
          const Vec2 p = mapping.ToShape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
          float d = cutoffUnits;
          for (const Shape* s : near) {
            if (s->bounds.Near(p, d)) d = std::min(d, s->distance(p));
          }
          // Deep inside a shape the stored value stops at -cutoff, so distances beyond the cutoff
          // cannot be told apart on either side.
          d_[static_cast<size_t>(y * width + x)] = std::clamp(d * mapping.scale, -cutoff, cutoff);
        }
      }
    }
  }
}

float DistanceField::At(int x, int y) const {
  // Pixels outside count as far from everything, which lets Paint read past the border when its
  // offset shifts the field.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return cutoff_;
  return d_[static_cast<size_t>(y * width_ + x)];
}

Color Mix(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// `grow` plus half of `soft` must not exceed the field's cutoff, or pixels far from any shape
// would be covered too. `shade` is called from several threads at once, so it must not change
// shared state without a lock.
void Paint(Texture& texture, const DistanceField& field, const std::function<Color(int x, int y)>& shade,
           float grow, Vec2 offset, float soft) {
  // The offset is rounded to whole pixels, halves away from zero: 1.5 moves by 2.
  const int ox = static_cast<int>(std::lround(offset.x)), oy = static_cast<int>(std::lround(offset.y));
  const int w = std::min(texture.width(), field.width()), h = std::min(texture.height(), field.height());
  // Works on a copy, which goes back to the texture in one step after all bands have finished.
  std::vector<Color> px = texture.Pixels();
  InBands(h, [&](int fromRow, int toRow) {
    for (int y = fromRow; y < toRow; ++y) {
      for (int x = 0; x < w; ++x) {
        const float d = field.At(x - ox, y - oy);
        // Half coverage lies at d = grow, and the ramp is `soft` pixels wide, so `soft` must not
        // be zero. With grow 3 and soft 2, coverage is full up to d = 2 and gone at 4.
        const float cover = std::clamp((grow - d) / soft + 0.5f, 0.0f, 1.0f);
        if (cover <= 0) continue;
        const Color c = shade(x, y);
        const float a = c.a * cover;
        // Leaves a positive alpha, so the division by outA below cannot meet a zero.
        if (a <= 0) continue;
        Color& dst = px[static_cast<size_t>(y * texture.width() + x)];
        // Straight alpha, source over.
        const float outA = a + dst.a * (1 - a);
        const float keep = dst.a * (1 - a);
        dst = {(c.r * a + dst.r * keep) / outA, (c.g * a + dst.g * keep) / outA,
               (c.b * a + dst.b * keep) / outA, outA};
      }
    }
  });
  texture.SetPixels(std::move(px));
}

}  // namespace kelpa::logo
