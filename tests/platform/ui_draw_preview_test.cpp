// A test UI (panel, menu buttons, the ride buttons, labels in English and Japanese, a gauge, a
// slider, toggles, faded widgets) composed on the CPU from the quads, as the renderer would blend
// them. Checks what must show; with KELPA_UI_PREVIEW_DIR set it also writes the frames as PNGs to
// look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/image_canvas.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_texture.h"
#include "ui_fixture.h"

namespace kelpa {
namespace {

// Turns a live widget tree into pixels that tests can probe without a GPU. The fixture builds the
// widgets under the root, Compose sets the screen size and collects their quads, and Frame blends
// those over a painted background, reading textured quads through Sample. The test then converts
// design points to screen pixels and checks the colours there. That conversion uses the current
// screen size, so a probe is valid only for the frame composed last.
Color Sample(const Texture& t, float u, float v) {
  if (!t.filtered) {
    // Nearest texel: with 8 columns, u = 0.5 picks column 4. At u = 1 the product is 8, one past
    // the end, so the clamp brings it back to 7.
    return t.GetPixel(std::clamp(static_cast<int>(u * t.width()), 0, t.width() - 1),
                      std::clamp(static_cast<int>(v * t.height()), 0, t.height() - 1));
  }
  // Texel centres lie at half positions, hence the 0.5 shift. With width 4, u = 0.5 gives x = 1.5,
  // an equal mix of columns 1 and 2. The clamp repeats the edge texel outside the outermost
  // centres.
  const float x = std::clamp(u * t.width() - 0.5f, 0.0f, t.width() - 1.0f);
  const float y = std::clamp(v * t.height() - 0.5f, 0.0f, t.height() - 1.0f);
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  // In the last column or row the neighbour is the texel itself, so the mix never reads past the
  // texture.
  const int x1 = std::min(x0 + 1, t.width() - 1), y1 = std::min(y0 + 1, t.height() - 1);
  const float fx = x - x0, fy = y - y0;
  const auto mix = [](Color a, Color b, float f) {
    return Color{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
  };
  return mix(mix(t.GetPixel(x0, y0), t.GetPixel(x1, y0), fx), mix(t.GetPixel(x0, y1), t.GetPixel(x1, y1), fx),
             fy);
}

// An RGB frame the quads are blended into with straight alpha, in list order.
class Frame {
 public:
  Frame(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h)) {
    // Sky over sea, so translucent faces show what is behind them.
    for (int y = 0; y < h; ++y) {
      const float t = static_cast<float>(y) / static_cast<float>(h);
      // The horizon lies 55% of the way down, about row 396 of 720. Both colours are opaque.
      const Color c = t < 0.55f ? Color{0.45f + 0.3f * t, 0.7f + 0.2f * t, 0.95f, 1}
                                : Color{0.05f, 0.35f + 0.2f * (1 - t), 0.5f + 0.1f * (1 - t), 1};
      for (int x = 0; x < w; ++x) px_[static_cast<size_t>(y * w + x)] = c;
    }
  }

  void Draw(const UiQuad& q) {
    // The bounds are rounded outwards and clipped to the frame, so a quad partly off screen writes
    // only inside px_. Pixels that the rounding adds are rejected by the s and t test below.
    const int x0 = std::max(0, static_cast<int>(std::floor(q.screen.x)));
    const int x1 = std::min(w_, static_cast<int>(std::ceil(q.screen.x + q.screen.width)));
    const int y0 = std::max(0, static_cast<int>(std::floor(q.screen.y)));
    const int y1 = std::min(h_, static_cast<int>(std::ceil(q.screen.y + q.screen.height)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        // Coverage is decided at the pixel centre. A quad at x = 10 with width 4 gives pixel 10 s
        // = 0.125 and pixel 13 s = 0.875.
        const float s = (x + 0.5f - q.screen.x) / q.screen.width,
                    t = (y + 0.5f - q.screen.y) / q.screen.height;
        if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;  // half-open, as GL fills shared edges once
        Color c = q.color;
        if (q.texture) {
          // s and t run across the quad's own uv rectangle, so a quad can show just a part of its
          // texture. The texel multiplies the quad colour, alpha included, which is how tints and
          // fades reach the pixels.
          const Color tex = Sample(*q.texture, q.uv.x + s * q.uv.width, q.uv.y + t * q.uv.height);
          c = {c.r * tex.r, c.g * tex.g, c.b * tex.b, c.a * tex.a};
        }
        Color& d = px_[static_cast<size_t>(y * w_ + x)];
        const float a = std::clamp(c.a, 0.0f, 1.0f);
        // Each channel moves from the old value towards the new one by a: 0.8 under 0.2 at alpha
        // 0.5 becomes 0.5. The result depends on what is already there, so quads must be drawn in
        // list order.
        d = {d.r + (c.r - d.r) * a, d.g + (c.g - d.g) * a, d.b + (c.b - d.b) * a, 1};
      }
    }
  }

  Color At(Vec2 p) const {
    // Fractions are cut off to find the pixel, and there is no bounds check: p must lie inside the
    // frame.
    return px_[static_cast<size_t>(static_cast<int>(p.y) * w_ + static_cast<int>(p.x))];
  }

  bool WritePng(const std::string& path) const {
    ImageCanvas canvas(w_, h_);
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x)
        canvas.Dot(x, y, ImageCanvas::FromColor(px_[static_cast<size_t>(y * w_ + x)]));
    }
    return canvas.WritePng(path);
  }

 private:
  int w_, h_;
  std::vector<Color> px_;
};

// A plain mean of the channels, not weighted for the eye. It is enough to tell a white symbol from
// a dark face.
float Brightness(Color c) {
  return (c.r + c.g + c.b) / 3;
}

class UiDrawPreviewTest : public UIFixture {
 protected:
  // Adds a sprite name and tint to the fixture's MakeSprite, which uses the root when parent is
  // null. The returned pointer lets callers set a fill or alpha in the same statement.
  UISprite* Sprite(const char* name, const char* sprite, Vec2 pos, int w, int h, Color tint = Color::White(),
                   int depth = 0, GameObject* parent = nullptr) {
    UISprite* s = MakeSprite(name, pos, w, h, depth, parent);
    s->spriteName = sprite;
    s->color = tint;
    return s;
  }
  UILabel* Label(const char* text, Vec2 pos, int size, Color color, int depth,
                 UIAlignment align = UIAlignment::Center, GameObject* parent = nullptr) {
    // The object is named after its text.
    GameObject* o = GameObject::Create(text, &(parent ? parent : root)->transform);
    o->transform.localPosition = Vec3(pos, 0);
    auto* l = o->AddComponent<UILabel>();
    l->text = text;
    l->fontSize = size;
    l->color = color;
    l->depth = depth;
    l->alignment = align;
    l->width = 600;
    l->height = size + 10;
    return l;
  }

  // Positions are in design units. The probes in the test below rely on the places and colours of
  // the panel, the gauge and the pause button, so moving one of these means moving its probe too.
  void BuildTestUI() {
    const Color ink{0.12f, 0.14f, 0.2f, 1};
    Sprite("Panel", "panel", {0, 40}, 760, 470, {0.10f, 0.16f, 0.28f, 0.88f});
    UILabel* title = Label("KELPA Pro Surf", {0, 225}, 52, Color::White(), 2);
    title->bold = true;
    title->shadowColor = {0, 0, 0, 0.6f};
    title->shadowOffset = {2, -3};
    UILabel* ja = Label("波に乗ろう！ 設定・サウンド", {0, 163}, 30, {1, 0.92f, 0.55f, 1}, 2);
    ja->outlineColor = {0.05f, 0.05f, 0.1f, 1};

    Sprite("Start", "button", {-170, 85}, 300, 72, {0.22f, 0.56f, 0.96f, 1}, 1);
    UILabel* start = Label("Start", {-170, 85}, 30, Color::White(), 2);
    start->bold = true;
    start->shadowColor = {0, 0, 0, 0.45f};
    Sprite("Options", "button", {170, 85}, 300, 72, Color::White(), 1);
    Label("Options  設定", {170, 85}, 28, ink, 2);
    Sprite("Pressed", "button", {0, 5}, 640, 60, {0.75f, 0.75f, 0.75f, 1},
           1);  // a tint tween's pressed colour
    // x = -300 is 20 units inside the left edge of the "Pressed" button, which spans -320 to 320.
    Label("Left aligned, two\nlines of text", {-300, 5}, 20, ink, 2, UIAlignment::Left)->pivot =
        UIPivot::Left;

    Label("Power", {-340, -70}, 24, Color::White(), 2, UIAlignment::Left)->pivot = UIPivot::Left;
    Sprite("Gauge", "gauge", {40, -70}, 560, 36, Color::White(), 1);
    // The bar spans x = -240 to 320. A fill of 0.62 covers 347.2 of its 560 units and so ends near
    // x = 107.
    UISprite* fill = Sprite("Fill", "gauge_fill", {40, -70}, 560, 36, {1, 0.62f, 0.15f, 1}, 2);
    fill->fillAmount = 0.62f;

    Sprite("ToggleOff", "toggle_off", {-290, -140}, 80, 40, Color::White(), 1);
    Sprite("ToggleOnBack", "toggle_off", {-190, -140}, 80, 40, Color::White(), 1);
    Sprite("ToggleOn", "toggle_on", {-190, -140}, 80, 40, Color::White(), 2);
    Sprite("Track", "gauge", {90, -140}, 360, 18, Color::White(), 1);
    Sprite("TrackFill", "gauge_fill", {90, -140}, 360, 18, {0.3f, 0.85f, 1, 1}, 2)->fillAmount = 0.4f;
    // The thumb sits where the track's fill ends: left edge 90 - 180 = -90, plus 0.4 * 360 = 144,
    // gives x = 54. It must change together with the fill amount above.
    Sprite("Thumb", "slider_thumb", {90 - 180 + 0.4f * 360, -140}, 40, 40, Color::White(), 3);
    Sprite("Dial", "circle", {320, -140}, 60, 60, {0.3f, 0.9f, 0.5f, 1}, 2)->fillDirection =
        UIFillDirection::Radial;
    // The statement above kept no pointer to the sprite, so it is looked up again by its path from
    // the root.
    GameObject::Find("UI Root/Dial")->GetComponent<UISprite>()->fillAmount = 0.7f;

    auto checker = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x)
        checker->SetPixel(x, y, (x + y) % 2 ? Color{1, 0.5f, 0.2f, 1} : Color::White());
    }
    // Unfiltered sampling keeps the squares hard-edged: 8 texels over 96 units make each one 12
    // units wide.
    checker->filtered = false;
    GameObject* photo = GameObject::Create("Photo", &root->transform);
    photo->transform.localPosition = Vec3(-520, 180, 0);
    auto* tex = photo->AddComponent<UITexture>();
    tex->texture = checker;
    tex->width = tex->height = 96;

    Sprite("BtnLeft", "arrow_left", {-560, -280}, 120, 120, Color::White(), 5);
    Sprite("BtnRight", "arrow_right", {-420, -280}, 120, 120, Color::White(), 5);
    Sprite("BtnUp", "arrow_up", {-290, -300}, 80, 80, Color::White(), 5);
    Sprite("BtnDown", "arrow_down", {-200, -300}, 80, 80, {0.75f, 0.75f, 0.75f, 1}, 5);
    Sprite("BtnB", "btn_b", {420, -280}, 120, 120, {1, 0.55f, 0.5f, 1}, 5);
    Sprite("BtnA", "btn_a", {560, -280}, 120, 120, Color::White(), 5);
    Sprite("BtnPause", "pause", {585, 305}, 80, 80, Color::White(), 5);
    Sprite("Faded", "btn_a", {280, -290}, 90, 90, Color::White(), 5)->alpha =
        0.35f;  // an alpha tween half way
    Label("Ready?", {0, -300}, 44, Color::White(), 4)->alpha = 0.5f;
  }

  // The size has to be set before Collect, because the quads are laid out for the current screen.
  // It stays set afterwards, so At and UIRoot::Scale match the returned frame; the fixture's
  // destructor restores 1280 x 720.
  Frame Compose(int w, int h) {
    Screen::SetSize(w, h);
    std::vector<UiQuad> quads;
    UiDrawList::Collect(quads);
    Frame frame(w, h);
    for (const UiQuad& q : quads) frame.Draw(q);
    return frame;
  }

  // Writes the frame when a preview folder is asked for.
  static void MaybeWrite(const Frame& frame, const std::string& name) {
    const char* dir = std::getenv("KELPA_UI_PREVIEW_DIR");
    // An empty value counts as unset.
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(frame.WritePng(std::string(dir) + "/" + name));
  }

  // Screen position of a design point at the current screen size.
  static Vec2 At(Vec2 design) { return UIRoot::DesignToScreen(design); }
};

TEST_F(UiDrawPreviewTest, TheTestUIShowsItsSymbolsAndTextAtAnyWindowSize) {
  BuildTestUI();
  struct Case {
    int w, h;
    const char* file;
  };
  // One widget tree serves all four sizes. The last two are not 16:9, so they also test the layout
  // on a wider and a narrower window.
  for (const Case& c : {Case{1280, 720, "ui_1280x720.png"}, Case{1920, 1080, "ui_1920x1080.png"},
                        Case{1600, 720, "ui_1600x720_wide.png"}, Case{800, 600, "ui_800x600.png"}}) {
    const Frame frame = Compose(c.w, c.h);
    MaybeWrite(frame, c.file);
    // Half of the 80-unit button is 40, and 30/64 of that is 18.75 pixels at scale 1. The bars are
    // then probed about 6.4 pixels either side of the centre.
    const float unit =
        UIRoot::Scale() * 80 / 2 * 30 / 64;  // screen pixels per symbol unit of the pause button
    const Vec2 pause = At({585, 305});
    EXPECT_GT(Brightness(frame.At(pause + Vec2(-0.34f * unit, 0))), 0.85f) << c.file << ": left pause bar";
    EXPECT_GT(Brightness(frame.At(pause + Vec2(0.34f * unit, 0))), 0.85f) << c.file << ": right pause bar";
    EXPECT_LT(Brightness(frame.At(pause)), 0.5f) << c.file << ": dark face between the bars";
    // This point is on the panel but left of the Start button, whose edge is at x = -320, and
    // below the Japanese line, so only the tinted panel over the background shows.
    const Color panel = frame.At(At({-330, 130}));
    EXPECT_LT(panel.r, 0.2f) << c.file << ": the panel's dark blue tint";
    EXPECT_GT(panel.b, panel.r) << c.file;
    // The fill ends near x = 107, so these points lie on either side of it, both within the bar.
    const Color gaugeFull = frame.At(At({-100, -70})), gaugeEmpty = frame.At(At({250, -70}));
    EXPECT_GT(gaugeFull.r, 0.8f) << c.file << ": the orange fill";
    EXPECT_LT(gaugeEmpty.r, 0.3f) << c.file << ": the dark bar past the fill";
  }
}

}  // namespace
}  // namespace kelpa
