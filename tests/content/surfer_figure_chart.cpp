/*
 * Draws a figure as a PNG with one panel per view, using a small software rasterizer. The object
 * tree is first flattened into textured triangles in the figure's own space, so its place in the
 * world does not matter. For each view the triangles are projected without perspective, lit by a
 * fixed light and filled through a depth buffer shared by the panels. A panel has to be cleared
 * before it is filled, since clearing also resets its depths.
 */
#include "surfer_figure_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/image_canvas.h"
#include "platform/render/render_components.h"

namespace kelpa {
namespace {

constexpr int kPanel = 320;      // pixels per view, square
// At 125 pixels per unit a panel is 2.56 units wide. With the origin on row 250 it shows 2 units
// above the origin and 0.56 below.
constexpr float kScale = 125;    // pixels per unit
constexpr float kOriginY = 250;  // where the figure's origin sits in a panel

struct View {
  float yaw, pitch;  // of the looking direction, degrees
};
// The first view looks along -x, the second along -z, and the third comes in at an angle, looking
// down by 22 degrees.
constexpr View kViews[] = {{-90, 0}, {180, 0}, {-125, 22}};

// Corners are in figure space. The texture is borrowed from the figure's material, so the figure
// must outlive the list; null means plain grey.
struct Triangle {
  Vec3 p[3];
  Vec2 uv[3];
  const Texture* texture = nullptr;
};

Color Sample(const Texture* tex, Vec2 uv) {
  if (!tex) return Color{0.8f, 0.8f, 0.8f, 1};
  // Clamped because a coordinate of exactly 1 would otherwise land one past the last column.
  const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(tex->width())), 0, tex->width() - 1);
  const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(tex->height())), 0, tex->height() - 1);
  return tex->GetPixel(x, y);
}

// Adds the triangles of this object and, by recursion, of its children. An object that is inactive
// or has no mesh or renderer adds none itself, but its children are still visited.
void Collect(const GameObject& obj, const glm::mat4& toFigure, std::vector<Triangle>& out) {
  const auto* filter = obj.GetComponent<MeshFilter>();
  const auto* renderer = obj.GetComponent<MeshRenderer>();
  if (obj.activeSelf() && filter && filter->mesh && renderer) {
    const Mesh& m = *filter->mesh;
    // Goes from mesh to world and then back through the inverse of the figure's root, which
    // cancels where the figure stands and how it is turned.
    const glm::mat4 local = toFigure * obj.transform.LocalToWorld();
    const Texture* tex = !renderer->sharedMaterials.empty() && renderer->sharedMaterials[0]
                             ? renderer->sharedMaterials[0]->mainTexture.get()
                             : nullptr;
    for (const auto& sub : m.subMeshes) {
      for (size_t i = 0; i + 2 < sub.size(); i += 3) {
        Triangle t;
        t.texture = tex;
        for (int k = 0; k < 3; ++k) {
          t.p[k] = Vec3(local * Vec4(m.vertices[sub[i + k]], 1));
          t.uv[k] = sub[i + k] < m.uv.size() ? m.uv[sub[i + k]] : Vec2(0);
        }
        out.push_back(t);
      }
    }
  }
  for (const Transform* c : obj.transform.Children()) Collect(*c->gameObject(), toFigure, out);
}

// The panels side by side on a canvas, with a depth buffer for the triangles.
class Image {
 public:
  Image(int w, int h) : canvas_(w, h), depth_(static_cast<size_t>(w * h)) {}
  void Clear(int x0, Color sky, Color sea) {
    Rect(x0, 0, kPanel, static_cast<int>(kOriginY) + 1, sky);
    Rect(x0, static_cast<int>(kOriginY) + 1, kPanel, canvas_.height(), sea);
    for (int y = 0; y < canvas_.height(); ++y) {
      for (int x = x0; x < x0 + kPanel; ++x) depth_[static_cast<size_t>(y * canvas_.width() + x)] = kFar;
    }
  }
  void Rect(int x, int y, int w, int h, Color c) { canvas_.FillRect(x, y, w, h, ImageCanvas::FromColor(c)); }
  // Fills a screen triangle (x, y, depth) where it is nearer than what is there; the colour is
  // the texture's at the interpolated coordinates times `light` (or `flat` without a texture).
  void Fill(int x0, const Vec3 s[3], const Triangle& t, float light, const Color* flat) {
    // The box is limited to this view's panel, so a part that reaches past the edge cannot spill
    // into the next view.
    const int minX = std::max(x0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    const int maxX =
        std::min(x0 + kPanel - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    const int minY = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    const int maxY =
        std::min(canvas_.height() - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    // Twice the signed area, negative for one of the two windings. Dividing by it makes the
    // weights positive inside for either winding, so back faces are filled too.
    const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    // A triangle seen edge-on covers no pixels and would cause a division by almost zero.
    if (std::abs(area) < 1e-6f) return;
    for (int y = minY; y <= maxY; ++y) {
      for (int x = minX; x <= maxX; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        const float w0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
        const float w1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
        const float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        // Linear interpolation is exact here because the projection has no perspective.
        const float d = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
        float& here = depth_[static_cast<size_t>(y * canvas_.width() + x)];
        // Smaller depth is nearer; on a tie the triangle drawn first stays.
        if (d >= here) continue;
        here = d;
        Color c = flat ? *flat : Sample(t.texture, w0 * t.uv[0] + w1 * t.uv[1] + w2 * t.uv[2]);
        canvas_.Dot(x, y, ImageCanvas::FromColor({c.r * light, c.g * light, c.b * light, 1}));
      }
    }
  }
  const ImageCanvas& canvas() const { return canvas_; }

 private:
  static constexpr float kFar = std::numeric_limits<float>::max();
  ImageCanvas canvas_;
  std::vector<float> depth_;
};

}  // namespace

bool WriteSurferFigureChart(const GameObject& figure, const std::string& png) {
  std::vector<Triangle> tris;
  Collect(figure, glm::inverse(figure.transform.LocalToWorld()), tris);
  const int count = static_cast<int>(std::size(kViews));
  Image img(kPanel * count, kPanel);
  // The light is fixed in figure space, so a given surface has the same brightness in every view.
  const Vec3 light = math::Normalized(Vec3(0.5f, 0.8f, 0.4f));
  for (int v = 0; v < count; ++v) {
    const int x0 = v * kPanel;
    img.Clear(x0, {0.78f, 0.86f, 0.93f, 1}, {0.35f, 0.55f, 0.72f, 1});
    const Quat view = math::Euler(kViews[v].pitch, kViews[v].yaw, 0);
    const Vec3 right = view * Vec3(1, 0, 0), up = view * Vec3(0, 1, 0), forward = view * Vec3(0, 0, 1);
    for (const Triangle& t : tris) {
      Vec3 s[3];
      for (int k = 0; k < 3; ++k) {
        // Rows count downwards, so height is subtracted: a point 1 unit above the origin lands on
        // row 250 - 125 = 125. The third value is the distance along the view, used as depth.
        s[k] = Vec3(static_cast<float>(x0) + kPanel * 0.5f + kScale * glm::dot(t.p[k], right),
                    kOriginY - kScale * glm::dot(t.p[k], up), glm::dot(t.p[k], forward));
      }
      const Vec3 n = math::Normalized(glm::cross(t.p[1] - t.p[0], t.p[2] - t.p[0]));
      // Back faces drawn dark red: a wrongly wound part shows at once.
      const bool back = glm::dot(n, forward) > 0;
      // Brightness runs from 0.4 for faces turned from the light to 1 for those facing it, so
      // shaded parts stay readable.
      const float lit = 0.4f + 0.6f * std::max(0.0f, glm::dot(n, light));
      const Color backColour{0.35f, 0, 0, 1};
      img.Fill(x0, s, t, back ? 1.0f : lit, back ? &backColour : nullptr);
    }
    // Drawn after the triangles, so the line at the origin's height and the panel's left border
    // stay visible over the figure.
    img.Rect(x0, static_cast<int>(kOriginY), kPanel, 1, {0.1f, 0.3f, 0.6f, 1});
    img.Rect(x0, 0, 1, kPanel, {0.2f, 0.2f, 0.2f, 1});
  }
  if (!img.canvas().WritePng(png)) {
    Log::Warning("surfer chart: cannot write " + png);
    return false;
  }
  return true;
}

}  // namespace kelpa
