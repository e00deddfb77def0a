// Toggles, sliders and progress bars: what they report and when.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/ui_input.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_toggle.h"
#include "ui_fixture.h"

namespace kelpa {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds a toggle, a slider and a progress bar on plain sprites and counts the reports they make.
// Each control is given the name of the child sprite that shows its state. Handlers take no
// arguments, so those of the toggle and the slider read the static current pointer to learn who is
// reporting. Values change through Set or through a UIInput pointer, and setting the same value
// again must stay silent.
class UIControlsTest : public UIFixture {
 protected:
  // A toggle with a "Check" child; one shared handler logs "<name>=<value>" from UIToggle::current,
  // as a settings screen does.
  UIToggle* MakeToggle(const std::string& name, Vec2 pos) {
    GameObject* go = MakeSprite(name, pos)->gameObject();
    MakeSprite("Check", {0, 0}, 40, 40, 1, go);
    auto* toggle = go->AddComponent<UIToggle>();
    toggle->activeSprite = "Check";
    toggle->onChange.Add([this] { Report(); });
    return toggle;
  }
  void Report() {
    // current is set only while a handler runs, so it must be read here and not kept.
    log.push_back(UIToggle::current->gameObject()->name + "=" + (UIToggle::current->value ? "1" : "0"));
  }
  static bool CheckShown(UIToggle* t) { return t->transform().Find("Check")->gameObject()->activeSelf(); }
};

TEST_F(UIControlsTest, ToggleReportsItsStateOnceAtStartThenOnlyOnChange) {
  UIToggle* sound = MakeToggle("Sound", {-100, 0});
  UIToggle* music = MakeToggle("Music", {100, 0});
  sound->Set(true);  // before Start: taken silently, reported by Start
  EXPECT_THAT(log, IsEmpty());
  engine.RunFrames(1);
  // Start reports a false value as well, so a listener learns both states without asking.
  EXPECT_THAT(log, ElementsAre("Sound=1", "Music=0"));
  EXPECT_TRUE(CheckShown(sound));
  EXPECT_FALSE(CheckShown(music));
  EXPECT_EQ(UIToggle::current, nullptr);

  log.clear();
  sound->Set(true);
  EXPECT_THAT(log, IsEmpty());
  engine.RunFrames(3);
  EXPECT_THAT(log, IsEmpty()) << "Start reports once";
  // A Set after Start reports at once, with no frame in between.
  music->Set(true);
  UIInput input;
  input.PointerDown(0, At({-100, 0}));
  // A full tap turns Sound from 1 to 0.
  input.PointerUp(0, At({-100, 0}));
  EXPECT_THAT(log, ElementsAre("Music=1", "Sound=0"));
  EXPECT_FALSE(CheckShown(sound));
  EXPECT_TRUE(CheckShown(music));
}

TEST_F(UIControlsTest, SliderFollowsTheDraggingPointerWithinItsWidth) {
  GameObject* go = MakeSprite("Volume", {100, 0}, 400, 40)->gameObject();
  UISprite* fill = MakeSprite("Fill", {0, 0}, 400, 40, 1, go);
  auto* slider = go->AddComponent<UISlider>();
  slider->foreground = "Fill";
  std::vector<float> reports;
  slider->onChange.Add([&] { reports.push_back(UISlider::current->value); });
  engine.RunFrames(1);

  UIInput input;
  input.PointerDown(0, At({0, 0}));  // a quarter along the track (-100..300)
  // The value is the distance along the track: (200 + 100) / 400 = 0.75. The track is 40 high, so
  // y = 30 is already off it, yet the drag goes on.
  input.PointerMove(0, At({200, 30}));
  input.PointerMove(0, At({900, 0}));   // past the end
  input.PointerMove(0, At({900, 10}));  // no change: no report
  input.PointerUp(0, At({900, 10}));
  input.PointerMove(0, At({-100, 0}));  // lifted: no longer dragging
  // The press and the first two moves report. The repeated 1.0 and the move after the lift add
  // nothing.
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_FLOAT_EQ(reports[0], 0.25f);
  EXPECT_FLOAT_EQ(reports[1], 0.75f);
  EXPECT_FLOAT_EQ(reports[2], 1.0f);
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
  EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);

  // Code is held to 0..1 just like the pointer, and the fill follows within the call.
  slider->Set(-2);
  EXPECT_FLOAT_EQ(slider->value, 0.0f);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
}

TEST_F(UIControlsTest, ProgressBarKeepsValuesAboveOneAndDrawsFull) {
  GameObject* go = GameObject::Create("Power", &root->transform);
  UISprite* bar = MakeSprite("Bar", {0, 0}, 300, 20, 0, go);
  auto* progress = go->AddComponent<UIProgressBar>();
  progress->foreground = "Bar";
  int reports = 0;
  progress->onChange.Add([&] { ++reports; });
  // The first frame reports nothing, unlike a toggle's: the count below has room only for 0.4 and
  // the first 1.5.
  engine.RunFrames(1);

  progress->Set(0.4f);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.4f);
  progress->Set(1.5f);
  progress->Set(1.5f);
  EXPECT_EQ(reports, 2);
  // The value stays as given; only the drawn fill is capped at 1.
  EXPECT_FLOAT_EQ(progress->value, 1.5f);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
}

}  // namespace
}  // namespace kelpa
