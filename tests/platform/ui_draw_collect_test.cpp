// The UI's quads: which widgets draw, in what order, and how sprites are sliced, filled and
// mirrored and labels placed in their rectangles.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_texture.h"
#include "ui_fixture.h"

namespace kelpa {
namespace {

// The rectangle a set of quads covers.
Rect Extent(const std::vector<UiQuad>& quads) {
  // The bounds start inside out, so the first quad replaces all four. With no quads the result has
  // a negative size.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const UiQuad& q : quads) {
    x0 = std::min(x0, q.screen.x);
    y0 = std::min(y0, q.screen.y);
    x1 = std::max(x1, q.screen.x + q.screen.width);
    y1 = std::max(y1, q.screen.y + q.screen.height);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Overlapping parts count twice. An area that equals the widget's, together with an equal extent,
// therefore means there are neither overlaps nor gaps.
float Area(const std::vector<UiQuad>& quads) {
  float a = 0;
  for (const UiQuad& q : quads) a += q.screen.width * q.screen.height;
  return a;
}

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

class UiDrawCollectTest : public UIFixture {
 protected:
  std::vector<UiQuad> Collect() {
    std::vector<UiQuad> quads;
    UiDrawList::Collect(quads);
    return quads;
  }
  // A white sprite whose red channel names it in the quads.
  UISprite* Marked(float mark, int depth, GameObject* parent = nullptr) {
    UISprite* s = MakeSprite("S" + std::to_string(mark), {0, 0}, 50, 50, depth, parent);
    // Drawing keeps the red value as it is, so the tests can compare marks exactly.
    s->color = Color{mark, 0, 0, 1};
    return s;
  }
};

TEST_F(UiDrawCollectTest, QuadsGoBackToFrontAndHiddenWidgetsDrawNothing) {
  Marked(0.5f, 5);
  Marked(0.1f, 1);
  GameObject* panel = GameObject::Create("Panel", &root->transform);
  auto* fade = panel->AddComponent<UIWidget>();
  // Applies to everything below the panel: its white child ends up at alpha 1 * 0.5.
  fade->alpha = 0.5f;
  Marked(0.2f, 1, panel);  // same depth as 0.1, made later: drawn after it
  Marked(0.3f, -2);

  // Six ways to be hidden: own alpha, colour alpha, inactive object and disabled component, then a
  // transparent and an inactive parent. At depth 9 any that slipped through would come last in the
  // list.
  Marked(0.9f, 9)->alpha = 0;
  Marked(0.91f, 9)->color.a = 0;
  Marked(0.92f, 9)->gameObject()->SetActive(false);
  Marked(0.93f, 9)->SetEnabled(false);
  GameObject* faded = GameObject::Create("Faded", &root->transform);
  faded->AddComponent<UIWidget>()->alpha = 0;
  Marked(0.94f, 9, faded);
  GameObject* off = GameObject::Create("Off", &root->transform);
  Marked(0.95f, 9, off);
  off->SetActive(false);

  const std::vector<UiQuad> quads = Collect();
  std::vector<float> marks;
  for (const UiQuad& q : quads) marks.push_back(q.color.r);
  // Depths -2, 1, 1 and 5. The two at depth 1 keep the order in which they were made.
  EXPECT_EQ(marks, (std::vector<float>{0.3f, 0.1f, 0.2f, 0.5f}));
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_FLOAT_EQ(quads[2].color.a, 0.5f) << "the panel's alpha fades its child";
  EXPECT_EQ(quads[0].depth, -2);
  EXPECT_EQ(quads[3].depth, 5);
}

TEST_F(UiDrawCollectTest, SlicedSpritesKeepTheirCornersWhenStretched) {
  const SpriteFrame& panel = SpriteAtlas::Get("panel");
  ASSERT_TRUE(panel.Sliced());
  // Borders are in texture pixels. Dividing by pixelsPerUnit gives design pixels, and
  // UIRoot::Scale() below turns those into screen pixels.
  const float corner = panel.borderLeft / panel.pixelsPerUnit;  // design pixels
  struct Case {
    int screenWidth, screenHeight;
    int w, h;
  };
  // Two screen sizes vary the scale and four widget sizes vary the stretch; the corners may follow
  // the first but not the second.
  const Case cases[] = {
      {1280, 720, 200, 100}, {1280, 720, 600, 400}, {1920, 1080, 200, 100}, {1920, 1080, 90, 300}};
  for (const Case& c : cases) {
    Screen::SetSize(c.screenWidth, c.screenHeight);
    UISprite* s = MakeSprite("Panel", {30, -20}, c.w, c.h);
    s->spriteName = "panel";
    const std::vector<UiQuad> quads = Collect();
    const std::string what =
        std::to_string(c.w) + "x" + std::to_string(c.h) + " on " + std::to_string(c.screenWidth);
    // Three columns by three rows, listed from the top-left piece to the bottom-right one.
    ASSERT_EQ(quads.size(), 9u) << what;
    EXPECT_NEAR(quads[0].screen.width, corner * UIRoot::Scale(), 0.01f) << what;
    // The corner takes just the border's share of the texture, so it is not stretched inside its
    // quad.
    EXPECT_NEAR(quads[0].uv.width, panel.borderLeft / static_cast<float>(panel.texture->width()), 1e-5f)
        << what;
    EXPECT_NEAR(quads[8].screen.height, panel.borderBottom / panel.pixelsPerUnit * UIRoot::Scale(), 0.01f)
        << what;
    ExpectRect(Extent(quads), s->ScreenRect(), what);
    EXPECT_NEAR(Area(quads), s->ScreenRect().width * s->ScreenRect().height, 1.0f) << what << ": no overlap";
    GameObject::Destroy(s->gameObject());
    // The destroyed sprite has to be gone before the next Collect, or its nine quads would be
    // counted again.
    engine.RunFrames(1);
  }

  // Smaller than its two corners: the corners shrink to fit.
  UISprite* tiny = MakeSprite("Tiny", {0, 0}, 20, 20);
  tiny->spriteName = "panel";
  const std::vector<UiQuad> quads = Collect();
  ExpectRect(Extent(quads), tiny->ScreenRect(), "tiny");
  // The scale is applied twice, once for each axis. The screen still has the size of the last case
  // above.
  EXPECT_NEAR(Area(quads), 20.0f * 20.0f * UIRoot::Scale() * UIRoot::Scale(), 1.0f);
}

TEST_F(UiDrawCollectTest, FillsCoverTheirShareFromTheirStartingSide) {
  struct Case {
    const char* sprite;
    UIFillDirection direction;
    float amount;
    bool flipX;
    Rect share;  // part of the widget rectangle covered, as fractions (x, y from the top-left)
  };
  // Horizontal fills start at the left, or at the right when flipped: 0.3 flipped covers from 0.7
  // to 1. Vertical ones start at the bottom, so 0.25 begins 0.75 down from the top. The amount 1.7
  // is capped at the full width. At 0.05 a sliced gauge 300 wide has just 15 design pixels left
  // for its pieces.
  const Case cases[] = {
      {"gauge_fill", UIFillDirection::Horizontal, 0.5f, false, {0, 0, 0.5f, 1}},
      {"gauge_fill", UIFillDirection::Horizontal, 0.05f, false, {0, 0, 0.05f, 1}},
      {"gauge_fill", UIFillDirection::Horizontal, 0.5f, true, {0.5f, 0, 0.5f, 1}},
      {"gauge_fill", UIFillDirection::Horizontal, 1.7f, false, {0, 0, 1, 1}},
      {"white", UIFillDirection::Vertical, 0.25f, false, {0, 0.75f, 1, 0.25f}},
      {"white", UIFillDirection::Horizontal, 0.3f, true, {0.7f, 0, 0.3f, 1}},
  };
  for (const Case& c : cases) {
    UISprite* s = MakeSprite("Gauge", {-100, 40}, 300, 30);
    s->spriteName = c.sprite;
    s->fillDirection = c.direction;
    s->fillAmount = c.amount;
    s->flipX = c.flipX;
    const Rect r = s->ScreenRect();
    const std::vector<UiQuad> quads = Collect();
    const std::string what =
        std::string(c.sprite) + " at " + std::to_string(c.amount) + (c.flipX ? " flipped" : "");
    ASSERT_FALSE(quads.empty()) << what;
    // Turns the fractions into screen pixels; the extent is used because a sliced sprite gives
    // several quads.
    ExpectRect(Extent(quads),
               {r.x + c.share.x * r.width, r.y + c.share.y * r.height, c.share.width * r.width,
                c.share.height * r.height},
               what);
    // The texture is cut with the quads, never squeezed into them.
    if (!SpriteAtlas::Get(c.sprite).Sliced()) {
      ASSERT_EQ(quads.size(), 1u) << what;
      // A mirrored quad has a negative uv width, hence the abs. At 0.3 the quad shows 0.3 of the
      // texture; a full 1.0 here would mean the picture had been squeezed.
      EXPECT_NEAR(std::abs(quads[0].uv.width), c.share.width, 1e-4f) << what;
      EXPECT_NEAR(quads[0].uv.height, c.share.height, 1e-4f) << what;
    }
    for (const UiQuad& q : quads) {
      if (c.flipX) {
        EXPECT_LT(q.uv.width, 0) << what << ": mirrored";
      }
    }
    GameObject::Destroy(s->gameObject());
    // Lets the destroyed gauge go, so that the next Collect sees one sprite, and the check for an
    // empty list at the end sees none of them.
    engine.RunFrames(1);
  }

  UISprite* empty = MakeSprite("Empty", {0, 0});
  empty->fillAmount = 0;
  EXPECT_TRUE(Collect().empty()) << "an empty gauge draws nothing";
}

TEST_F(UiDrawCollectTest, RadialFillKeepsTheClockwiseSweepFromTheTop) {
  UISprite* dial = MakeSprite("Dial", {0, 0}, 100, 100);
  dial->spriteName = "circle";
  dial->fillDirection = UIFillDirection::Radial;
  // A quarter turn clockwise from the top is exactly the top right quadrant.
  dial->fillAmount = 0.25f;
  const std::vector<UiQuad> quads = Collect();
  ASSERT_EQ(quads.size(), 1u);
  // The quad keeps the full rectangle; the cut is made in the alpha of the texture it carries.
  ExpectRect(quads[0].screen, dial->ScreenRect(), "dial");
  const Texture& t = *quads[0].texture;
  const int w = t.width(), h = t.height();
  // Rows count from the top, so h / 4 is in the upper half. The sampled points lie about 0.35 of
  // the width from the centre, well inside the circle, so a clear pixel there comes from the
  // sweep.
  EXPECT_GT(t.GetPixel(w * 3 / 4, h / 4).a, 0.9f) << "top right quarter kept";
  EXPECT_LT(t.GetPixel(w / 4, h / 4).a, 0.01f) << "top left cut";
  EXPECT_LT(t.GetPixel(w * 3 / 4, h * 3 / 4).a, 0.01f) << "bottom right cut";
  EXPECT_EQ(SpriteAtlas::Get("circle").texture->GetPixel(w / 4, h / 4).a, 1.0f)
      << "the atlas sprite is untouched";
}

TEST_F(UiDrawCollectTest, LabelsSitInTheirRectangleByAlignmentAndPivot) {
  struct Case {
    UIAlignment alignment;
    UIPivot pivot;
    float fx, fy;  // where the text's box sits in the free space of the rectangle, 0..1 from the top-left
  };
  // In these cases the alignment settles fx and the pivot settles fy: Left with TopLeft gives 0
  // and 0, Center with Top gives 0.5 and 0.
  const Case cases[] = {
      {UIAlignment::Left, UIPivot::Center, 0, 0.5f},    {UIAlignment::Center, UIPivot::Center, 0.5f, 0.5f},
      {UIAlignment::Right, UIPivot::Center, 1, 0.5f},   {UIAlignment::Left, UIPivot::TopLeft, 0, 0},
      {UIAlignment::Right, UIPivot::BottomRight, 1, 1}, {UIAlignment::Center, UIPivot::Top, 0.5f, 0},
  };
  for (const Case& c : cases) {
    auto* label = GameObject::Create("Label", &root->transform)->AddComponent<UILabel>();
    label->text = "Wipeout!";
    label->width = 500;
    label->height = 120;
    label->alignment = c.alignment;
    label->pivot = c.pivot;
    const std::vector<UiQuad> quads = Collect();
    ASSERT_EQ(quads.size(), 1u);
    const Rect r = label->ScreenRect(), q = quads[0].screen;
    // The free space is what the text leaves of the rectangle. With 500 pixels and a text 200
    // wide, Center starts 0.5 * 300 = 150 in. The tolerance of one pixel allows for rounding to
    // whole pixels.
    EXPECT_NEAR(q.x, r.x + c.fx * (r.width - q.width), 1.0f) << static_cast<int>(c.alignment);
    EXPECT_NEAR(q.y, r.y + c.fy * (r.height - q.height), 1.0f) << static_cast<int>(c.pivot);
    EXPECT_EQ(q.width, static_cast<float>(quads[0].texture->width()))
        << "drawn at the pixels it was rasterised at";
    GameObject::Destroy(label->gameObject());
    engine.RunFrames(1);
  }
}

TEST_F(UiDrawCollectTest, ShadowAndOutlineAreTintedCopiesBehindTheText) {
  auto* label = GameObject::Create("Label", &root->transform)->AddComponent<UILabel>();
  label->text = "Score";
  label->color = Color{1, 1, 0, 1};
  label->alpha = 0.5f;
  label->shadowColor = Color{0, 0, 0, 0.8f};
  label->shadowOffset = {2, -3};
  label->outlineColor = Color{0, 0, 1, 1};
  const std::vector<UiQuad> quads = Collect();
  // The order in the list is the drawing order, so the text must come last to lie on top of its
  // copies.
  ASSERT_EQ(quads.size(), 10u) << "shadow, eight outline copies, text";
  const UiQuad& text = quads.back();
  // The label's alpha multiplies that of the colour: 1 * 0.5.
  EXPECT_EQ(text.color, (Color{1, 1, 0, 0.5f}));
  // One rasterised text serves all ten quads, and the tint alone tells them apart.
  for (const UiQuad& q : quads) EXPECT_EQ(q.texture, text.texture);
  EXPECT_NEAR(quads[0].screen.x - text.screen.x, 2.0f, 1e-4f);
  EXPECT_NEAR(quads[0].screen.y - text.screen.y, 3.0f, 1e-4f) << "design y up is screen y down";
  // 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(quads[0].color.a, 0.4f) << "the shadow fades with the label";
  for (size_t i = 1; i < 9; ++i) {
    EXPECT_EQ(quads[i].color, (Color{0, 0, 1, 0.5f}));
    // The larger of the two distances is 1 for the straight neighbours and for the diagonal ones
    // alike, so one check fits all eight copies.
    EXPECT_NEAR(
        std::max(std::abs(quads[i].screen.x - text.screen.x), std::abs(quads[i].screen.y - text.screen.y)), 1,
        1e-4f);
  }
}

TEST_F(UiDrawCollectTest, TexturesDrawTheirPartAndUnknownSpritesFallBackToWhite) {
  GameObject* o = GameObject::Create("Photo", &root->transform);
  auto* photo = o->AddComponent<UITexture>();
  photo->texture = std::make_shared<Texture>(8, 8);
  // The middle half of the texture's width at its full height.
  photo->uvRect = {0.25f, 0, 0.5f, 1};
  // Puts the photo after the fallback sprite, so the two quads have known places in the list.
  photo->depth = 1;
  GameObject::Create("NoTexture", &root->transform)->AddComponent<UITexture>();
  GameObject::Create("Plain", &root->transform)->AddComponent<UIWidget>();
  UISprite* odd = MakeSprite("Odd", {0, 0});
  odd->spriteName = "no_such_sprite";

  Log::StartCapture();
  const std::vector<UiQuad> quads = Collect();
  // Collects a second time, as the next frame would, to show that the warning is not repeated.
  Collect();
  Log::StopCapture();
  ASSERT_EQ(quads.size(), 2u) << "a plain widget and a texture-less UITexture draw nothing";
  // The unknown name still gives a quad, so the widget stays visible.
  EXPECT_EQ(quads[0].texture, SpriteAtlas::Get("white").texture);
  EXPECT_EQ(quads[1].texture, photo->texture);
  EXPECT_EQ(quads[1].uv, (Rect{0.25f, 0, 0.5f, 1}));
  ExpectRect(quads[1].screen, photo->ScreenRect(), "texture");
  int warnings = 0;
  // Each comparison adds 0 or 1, which makes this a count of the entries that name the sprite.
  for (const auto& e : Log::Captured()) warnings += e.text.find("no_such_sprite") != std::string::npos;
  EXPECT_EQ(warnings, 1) << "one warning for the name, not one a frame";
}

}  // namespace
}  // namespace kelpa
