// Where widgets land on screens of any shape, and how panels fade what they hold.

#include <gtest/gtest.h>

#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_input.h"
#include "ui_fixture.h"

namespace kelpa {
namespace {

// Builds small widget trees on the fixture's root, runs the engine for a frame and compares the
// resulting rectangles, alphas and cell positions with values worked out by hand. Screen sizes are
// set before the frame, so what is read afterwards belongs to the new size. Two tests also ask
// UIInput::HitTest what lies under a point, which ties the pointer's targets to what is drawn and
// visible.
class UILayoutTest : public UIFixture {};

TEST_F(UILayoutTest, AnchoredWidgetsStayInTheirCornersWhenTheScreenChanges) {
  UIButton* pause = MakeButton("Pause", {0, 0}, 100, 60);
  UIWidget* top = pause->gameObject()->GetComponent<UIWidget>();
  top->pivot = UIPivot::TopRight;
  top->anchor = UIAnchor::TopRight;
  top->anchorOffset = {-10, -10};
  UIWidget* bottom = MakeSprite("Gauge", {0, 0}, 200, 20);
  bottom->pivot = UIPivot::BottomLeft;
  bottom->anchor = UIAnchor::BottomLeft;
  bottom->anchorOffset = {20, 30};

  struct Case {
    int width, height;
    float scale;  // min(w / 1280, h / 720)
  };
  // 1920x720 is limited by its height, min(1.5, 1) = 1, and 1024x768 by its width, min(0.8, 1.067)
  // = 0.8. The first size returns at the end to show that nothing is left over from the others.
  for (const Case& c : {Case{1280, 720, 1}, Case{1920, 720, 1}, Case{1024, 768, 0.8f}, Case{2560, 1440, 2},
                        Case{1280, 720, 1}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::SetSize(c.width, c.height);
    engine.RunFrames(1);
    const Rect r = top->ScreenRect();
    // Offsets are design units with y up, while screen y grows downwards: at 2560x1440 the two
    // -10s put the right edge at 2560 - 20 = 2540 and the top at 20.
    EXPECT_NEAR(r.x + r.width, c.width - 10 * c.scale, 1e-3f);
    EXPECT_NEAR(r.y, 10 * c.scale, 1e-3f);
    EXPECT_NEAR(r.width, 100 * c.scale, 1e-3f);
    const Rect b = bottom->ScreenRect();
    EXPECT_NEAR(b.x, 20 * c.scale, 1e-3f);
    EXPECT_NEAR(b.y + b.height, c.height - 30 * c.scale, 1e-3f);
    // The pointer finds the button where it is drawn.
    EXPECT_EQ(UIInput::HitTest({c.width - 20 * c.scale, 20 * c.scale}).button, pause);
  }
}

TEST_F(UILayoutTest, ChildrenSitInTheirParentsScaledSpace) {
  Screen::SetSize(1920, 1080);  // scale 1.5
  GameObject* panel = GameObject::Create("Panel", &root->transform);
  panel->transform.localPosition = {100, 50, 0};
  panel->transform.localScale = {2, 2, 1};
  UISprite* s = MakeSprite("Item", {10, 0}, 20, 10, 0, panel);
  s->pivot = UIPivot::Left;
  engine.RunFrames(1);
  // A left pivot starts x at the pivot and centres y on it: x = 100 + 2 * 10 = 120, the size
  // doubles to 40x20, and the bottom is 50 - 20 / 2 = 40.
  EXPECT_EQ(s->DesignRect(), (Rect{120, 40, 40, 20}));
  // The design origin is the screen's centre and y flips, so the top edge, at design y 40 + 20 =
  // 60, lands at 540 - 90 = 450.
  EXPECT_EQ(s->ScreenRect(), (Rect{960 + 120 * 1.5f, 540 - 60 * 1.5f, 60, 30}));
  const Vec2 back = UIRoot::ScreenToDesign(UIRoot::DesignToScreen({-333, 77}));
  EXPECT_NEAR(back.x, -333, 1e-3f);
  EXPECT_NEAR(back.y, 77, 1e-3f);
}

TEST_F(UILayoutTest, APanelFadesAndHidesWhatItHolds) {
  GameObject* panel = GameObject::Create("Panel", &root->transform);
  auto* panelWidget = panel->AddComponent<UIWidget>();
  panelWidget->alpha = 0.5f;
  UISprite* frame = MakeSprite("Frame", {0, 0}, 300, 300, 0, panel);
  frame->alpha = 0.5f;
  UIButton* ok = MakeButton("Ok", {0, 0}, 100, 50, 1, frame->gameObject());
  UIWidget* okWidget = ok->gameObject()->GetComponent<UIWidget>();
  okWidget->alpha = 0.8f;
  okWidget->color = {1, 1, 1, 0.5f};
  engine.RunFrames(1);

  // Alphas multiply down the hierarchy, 0.5 * 0.5 * 0.8 = 0.2; DrawColor also takes in the
  // colour's own alpha, 0.2 * 0.5 = 0.1.
  EXPECT_NEAR(okWidget->EffectiveAlpha(), 0.2f, 1e-6f);
  EXPECT_NEAR(okWidget->DrawColor().a, 0.1f, 1e-6f);
  EXPECT_TRUE(okWidget->IsVisible());
  EXPECT_EQ(UIInput::HitTest(At({0, 0})).button, ok);

  panelWidget->alpha = 0;
  // No frame runs after the change, so visibility and hit testing must follow the parents' state
  // at the moment of the call.
  EXPECT_FALSE(okWidget->IsVisible());
  EXPECT_FALSE(UIInput::HitTest(At({0, 0}))) << "a faded-out button takes no pointer";
  panelWidget->alpha = 1;
  frame->gameObject()->SetActive(false);
  EXPECT_FALSE(okWidget->IsVisible());
  EXPECT_FALSE(UIInput::HitTest(At({0, 0})));
}

TEST_F(UILayoutTest, GridSkipsInactiveChildrenAndWrapsLines) {
  GameObject* grid = GameObject::Create("Grid", &root->transform);
  for (int i = 0; i < 5; ++i) MakeSprite("Cell" + std::to_string(i), {999, 999}, 10, 10, 0, grid);
  // The inactive child takes no cell: children 0, 2 and 3 fill the first line of three, and child
  // 4 wraps to the next.
  grid->transform.GetChild(1)->gameObject()->SetActive(false);
  auto* g = grid->AddComponent<UIGrid>();
  g->cellWidth = 100;
  g->cellHeight = 40;
  g->maxPerLine = 3;
  engine.RunFrames(1);
  auto at = [&](int i) { return Vec2(grid->transform.GetChild(i)->localPosition); };
  EXPECT_EQ(at(0), Vec2(0, 0));
  EXPECT_EQ(at(2), Vec2(100, 0));
  EXPECT_EQ(at(3), Vec2(200, 0));
  EXPECT_EQ(at(4), Vec2(0, -40));

  g->arrangement = UIGrid::Arrangement::Vertical;
  // Vertical arrangement counts maxPerLine down a column: children 0, 2 and 3 stand at y 0, -40
  // and -80, and child 4 opens the column at x 100.
  g->repositionNow = true;
  engine.RunFrames(1);
  EXPECT_EQ(at(3), Vec2(0, -80));
  EXPECT_EQ(at(4), Vec2(100, 0));
}

}  // namespace
}  // namespace kelpa
