/*
 * Draws cross-sections of the blended wave mesh into PNG charts, one panel per stage, progress
 * step or mesh column. The three Write functions build the mesh once, lay out panels with PanelAt,
 * paint each background and then call DrawSection, directly or through DrawStage. DrawSection gets
 * its points from ColumnSection, which works in mesh units, and Panel::ToPx turns them into
 * pixels. Save writes the canvas last, and its result is what the Write functions return.
 */
#include "wave_profile_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/core/log.h"
#include "platform/render/image_canvas.h"

namespace kelpa {
namespace {

using Rgb = ImageCanvas::Rgba;

// '0'..'9' and 'R' in a 3x5 font, `scale` pixels per font pixel, top-left at (x, y).
void Glyph(ImageCanvas& canvas, char ch, int x, int y, int scale, Rgb c) {
  // Each entry holds 15 bits read row by row from the top: bit 14 is the top left pixel, bit 0 the
  // bottom right. Entry 10 belongs to 'R'.
  static constexpr std::array<uint16_t, 11> kFont = {0x7B6F, 0x2C97, 0x73E7, 0x72CF, 0x5BC9, 0x79CF,
                                                     0x79EF, 0x7249, 0x7BEF, 0x7BCF, 0x7BF5};
  const int index = ch == 'R' ? 10 : ch - '0';
  // Any other character draws nothing, and a negative index must not reach the cast below.
  if (index < 0 || index > 10) return;
  const uint16_t bits = kFont[static_cast<size_t>(index)];
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (bits >> (14 - (row * 3 + col)) & 1)
        canvas.FillRect(x + col * scale, y + row * scale, scale, scale, c);
    }
  }
}

// Casts a ray towards +x and flips the answer at each edge it crosses. The two y tests differ only
// on an edge that is not horizontal, so the division never sees zero. An empty polygon gives
// false. Mirroring y does not change the result, so it works on pixel points too.
bool InsideEvenOdd(const std::vector<Vec2>& poly, Vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// The middle column of the mesh at the given weights, as (z, y) rows.
struct Section {
  std::vector<Vec2> water, foam;
};

// Blends the whole mesh for each call and then keeps one column, so c must lie in 0..columns-1.
// The mesh's z becomes the section's x; its own x, the position along the wave, is dropped.
Section ColumnSection(const Mesh& mesh, const WaveSegmentLayout& layout, const std::vector<float>& weights,
                      int c) {
  std::vector<Vec3> v;
  ApplyBlendShapes(mesh, weights, v, nullptr);
  Section s;
  for (int r = 0; r < layout.waterRows; ++r) {
    const Vec3 q = v[static_cast<size_t>(layout.Water(c, r))];
    s.water.push_back({q.z, q.y});
  }
  for (int f = 0; f < layout.foamRows; ++f) {
    const Vec3 q = v[static_cast<size_t>(layout.Foam(c, f))];
    s.foam.push_back({q.z, q.y});
  }
  return s;
}

constexpr int kPanelW = 600;
// The scale is set by the width, 600 px for 4.6 wave heights or about 130 px per height, so 212 px
// show about 1.63 heights, from -0.2 up to roughly 1.43. Changing the width or the z range moves
// the top of the view as well.
constexpr int kPanelH = 212;
constexpr int kGap = 8;
constexpr float kViewZMin = -2.2f, kViewZMax = 2.4f;  // in wave heights
constexpr float kViewYMin = -0.2f;
// In mesh units, not wave heights, so the figure looks smaller on a bigger wave: about 72 px at
// height 2 and 36 px at height 4.
constexpr float kSurferHeight = 1.1f;  // a crouched surfer, in units

struct Panel {
  int x0, y0;
  float unitsToPx;
  float height;
  // Image y grows downwards, hence the subtraction from the panel's bottom edge. With height 2 the
  // scale is 600 / 9.2 = 65.2 px per unit, so the point (0, 0) lands about 287 px right of x0 and
  // 186 px below y0. Points outside the view are not clamped.
  Vec2 ToPx(Vec2 zy) const {
    return {static_cast<float>(x0) + (zy.x - kViewZMin * height) * unitsToPx,
            static_cast<float>(y0 + kPanelH) - (zy.y - kViewYMin * height) * unitsToPx};
  }
};

void Polyline(ImageCanvas& canvas, const Panel& panel, const std::vector<Vec2>& pts, float radius, Rgb c) {
  for (size_t i = 0; i + 1 < pts.size(); ++i)
    canvas.Line(panel.ToPx(pts[i]), panel.ToPx(pts[i + 1]), radius, c);
}

// The section at `weights`; `before` (may be empty) in grey, `between` in thin dark lines.
void DrawSection(ImageCanvas& canvas, const Panel& panel, const Mesh& mesh, const WaveSegmentLayout& layout,
                 const std::vector<float>& weights, const std::vector<std::vector<float>>& between,
                 const std::vector<float>& before, bool showSurfer, const std::string& label,
                 int column = -1) {
  // A negative column stands for the middle one; only the seam chart passes its own.
  if (column < 0) column = layout.columns / 2;
  const float h = panel.height;
  const Rgb water{22, 92, 140}, outline{120, 200, 235}, foamShown{255, 255, 255}, foamHidden{70, 130, 165};
  const Rgb grid{50, 56, 66}, previous{140, 140, 140}, dark{12, 40, 70};

  const Section now = ColumnSection(mesh, layout, weights, column);
  // Closed below the view so the even-odd fill leaves the barrel's air open.
  std::vector<Vec2> poly;
  for (Vec2 q : now.water) poly.push_back(panel.ToPx(q));
  // These two points lie a full wave height under the panel's lower edge, so the closing line
  // stays out of the picture.
  poly.push_back(panel.ToPx({now.water.back().x, (kViewYMin - 1) * h}));
  poly.push_back(panel.ToPx({now.water.front().x, (kViewYMin - 1) * h}));

  // Sea level is a solid line; the wave height and z = 0 are dashed. They are drawn before the
  // water, so the fill covers them wherever it overlaps.
  const Vec2 left = panel.ToPx({kViewZMin * h, 0}), right = panel.ToPx({kViewZMax * h, 0});
  canvas.Line(left, right, 0.5f, grid);
  canvas.Line(panel.ToPx({kViewZMin * h, h}), panel.ToPx({kViewZMax * h, h}), 0.5f, grid, 4);
  canvas.Line(panel.ToPx({0, kViewYMin * h}), panel.ToPx({0, 1.35f * h}), 0.5f, grid, 4);

  canvas.FillPolygon(poly, water, panel.x0, panel.y0, panel.x0 + kPanelW, panel.y0 + kPanelH);
  for (const std::vector<float>& w : between) {
    Polyline(canvas, panel, ColumnSection(mesh, layout, w, column).water, 0.5f, dark);
  }
  if (!before.empty()) {
    const std::vector<Vec2> line = ColumnSection(mesh, layout, before, column).water;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      canvas.Line(panel.ToPx(line[i]), panel.ToPx(line[i + 1]), 0.5f, previous, 3);
    }
  }
  Polyline(canvas, panel, now.water, 1.0f, outline);
  for (size_t i = 0; i + 1 < now.foam.size(); ++i) {
    if (static_cast<int>(i) + 1 == layout.foamBreak) continue;  // the strips are not joined
    const Vec2 a = panel.ToPx(now.foam[i]), b = panel.ToPx(now.foam[i + 1]);
    // Tested against the pixel polygon, so both end points have to be in pixels too. A segment
    // with just one end out of the water counts as hidden and is drawn thin.
    const bool shown = !InsideEvenOdd(poly, a) && !InsideEvenOdd(poly, b);
    canvas.Line(a, b, shown ? 1.6f : 0.5f, shown ? foamShown : foamHidden);
  }
  if (showSurfer) {
    // A crouched surfer standing on the face a third of the way up.
    for (size_t i = 1; i < now.water.size(); ++i) {
      // Takes the first row, counted from the front, at or above a third of the height, without
      // interpolating, so the feet can be slightly higher than that. If no row gets there, no
      // surfer is drawn.
      if (now.water[i].y < h / 3) continue;
      const Vec2 foot = now.water[i];
      canvas.Line(panel.ToPx(foot), panel.ToPx(foot + Vec2(0, kSurferHeight)), 1.5f, {230, 60, 50});
      break;
    }
  }
  constexpr int kScale = 4;
  for (size_t i = 0; i < label.size(); ++i) {
    // A glyph is 12 px wide and advances 16, which leaves a gap of one font pixel: "100" starts at
    // 8, 24 and 40 px from the panel's left.
    Glyph(canvas, label[i], panel.x0 + 8 + static_cast<int>(i) * 4 * kScale, panel.y0 + 8, kScale,
          {230, 230, 230});
  }
}

void DrawStage(ImageCanvas& canvas, const Panel& panel, const Mesh& mesh, const WaveSegmentLayout& layout,
               int kind) {
  std::vector<std::vector<float>> between;
  std::vector<float> before;
  // The rest stage, -1, has no stage before it, so both lists stay empty and DrawSection skips
  // them.
  if (kind >= 0) {
    for (float w : {25.0f, 50.0f, 75.0f}) between.push_back(WaveStageWeights(kind, w));
    before = WaveStageWeights(PreviousWaveKind(kind));
  }
  DrawSection(canvas, panel, mesh, layout, WaveStageWeights(kind), between, before, kind == 2,
              kind < 0 ? std::string("R") : std::to_string(kind));
}

// The gap comes before each panel as well as after the last: cell (1, 1) starts at x 616, y 228.
// The canvas sizes below count one more gap than panels for this reason. The height must not be
// zero, as it divides the scale.
Panel PanelAt(int col, int row, float height) {
  return {kGap + col * (kPanelW + kGap), kGap + row * (kPanelH + kGap),
          static_cast<float>(kPanelW) / ((kViewZMax - kViewZMin) * height), height};
}

void PanelBackground(ImageCanvas& canvas, const Panel& panel) {
  canvas.FillRect(panel.x0, panel.y0, kPanelW, kPanelH, {26, 30, 38});
}

bool Save(const ImageCanvas& canvas, const std::string& png) {
  if (!canvas.WritePng(png)) {
    Log::Warning("wave profile chart: cannot write " + png);
    return false;
  }
  return true;
}

}  // namespace

bool WriteWaveProfileChart(const WaveSegmentParams& params, const std::string& png) {
  const MeshPtr mesh = BuildWaveSegmentMesh(params);
  const WaveSegmentLayout layout = WaveSegmentLayoutFor(params);
  // PanelAt divides by this height, so zero or less is replaced by the default one.
  const float h = params.height > 0 ? params.height : WaveSegmentParams{}.height;
  // Indexed by chart column first, then row. The stages are listed by hand, so a new shape kind
  // does not appear until it is added here and the row count of 5 is raised in the canvas size and
  // the loop.
  constexpr std::array<std::array<int, 5>, 2> kColumns = {{{-1, 1, 2, 3, 4}, {0, 5, 6, 7, 8}}};
  ImageCanvas canvas(2 * kPanelW + 3 * kGap, 5 * kPanelH + 6 * kGap, {8, 10, 14});
  for (int col = 0; col < 2; ++col) {
    for (int row = 0; row < 5; ++row) {
      const Panel panel = PanelAt(col, row, h);
      PanelBackground(canvas, panel);
      DrawStage(canvas, panel, *mesh, layout, kColumns[static_cast<size_t>(col)][static_cast<size_t>(row)]);
    }
  }
  return Save(canvas, png);
}

bool WriteWaveTransitionChart(const WaveSegmentParams& params, int kind, const std::string& png) {
  // Rest (-1) is refused too, as there is no way in to show for it.
  if (kind < 0 || kind >= kWaveShapeKinds) {
    Log::Warning("wave transition chart: no shape kind " + std::to_string(kind));
    return false;
  }
  const MeshPtr mesh = BuildWaveSegmentMesh(params);
  const WaveSegmentLayout layout = WaveSegmentLayoutFor(params);
  const float h = params.height > 0 ? params.height : WaveSegmentParams{}.height;
  ImageCanvas canvas(2 * kPanelW + 3 * kGap, 3 * kPanelH + 4 * kGap, {8, 10, 14});
  for (int i = 0; i < 6; ++i) {
    const Panel panel = PanelAt(i % 2, i / 2, h);
    PanelBackground(canvas, panel);
    const int progress = 20 * i;
    DrawSection(canvas, panel, *mesh, layout, WaveStageWeights(kind, static_cast<float>(progress)), {},
                WaveStageWeights(PreviousWaveKind(kind)), false, std::to_string(progress));
  }
  return Save(canvas, png);
}

bool WriteWaveSeamChart(const WaveSegmentParams& params, int leftKind, int rightKind,
                        const std::string& png) {
  const MeshPtr mesh = BuildWaveSegmentMesh(params);
  const WaveSegmentLayout layout = WaveSegmentLayoutFor(params);
  const float h = params.height > 0 ? params.height : WaveSegmentParams{}.height;
  const std::vector<float> left = WaveStageWeights(leftKind), right = WaveStageWeights(rightKind);
  std::vector<float> weights(left.size());
  // Weights alternate between the joints: even slots belong to the -X edge, odd ones to the +X
  // edge. Both lists must be equally long.
  for (size_t s = 0; s < weights.size(); ++s) weights[s] = s % 2 == 0 ? left[s] : right[s];
  // Rounded up, so 13 columns take 7 rows and the last cell stays empty.
  const int rows = (layout.columns + 1) / 2;
  ImageCanvas canvas(2 * kPanelW + 3 * kGap, rows * kPanelH + (rows + 1) * kGap, {8, 10, 14});
  for (int c = 0; c < layout.columns; ++c) {
    const Panel panel = PanelAt(c % 2, c / 2, h);
    PanelBackground(canvas, panel);
    DrawSection(canvas, panel, *mesh, layout, weights, {}, {}, false, std::to_string(c), c);
  }
  return Save(canvas, png);
}

}  // namespace kelpa
