// Buttons under fingers and the mouse: holds, releases and clicks, several pointers at once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/ui_input.h"
#include "ui_fixture.h"

namespace kelpa {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

// Feeds pointer events to a UIInput and checks which buttons react and in what order. The shared
// log records each button's name followed by + for a press, - for a release and ! for a click. A
// pointer is known by its id from down to up, and At turns a design position into the position the
// input expects. Some tests call Press, Release and Click directly to check the button without any
// pointer.
class UIButtonTest : public UIFixture {
 protected:
  void SetUp() override {
    // L and R are neighbours with centres 120 apart; A sits far off on the other side.
    left = MakeButton("L", {-500, -250});
    right = MakeButton("R", {-380, -250});
    a = MakeButton("A", {500, -250});
    engine.RunFrames(1);
  }
  UIButton* left = nullptr;
  UIButton* right = nullptr;
  UIButton* a = nullptr;
  UIInput input;
};

TEST_F(UIButtonTest, TwoFingersHoldTwoButtonsAtOnce) {
  input.PointerDown(0, At({-500, -250}));
  input.PointerDown(1, At({500, -250}));
  EXPECT_TRUE(left->IsPressed());
  EXPECT_TRUE(a->IsPressed());
  input.PointerUp(1, At({500, -250}));
  EXPECT_TRUE(left->IsPressed()) << "lifting the A finger must not release Left";
  input.PointerUp(0, At({-500, -250}));
  // A was lifted first, so its release and click come before those of L, and a click follows its
  // own release.
  EXPECT_THAT(log, ElementsAre("L+", "A+", "A-", "A!", "L-", "L!"));
  EXPECT_EQ(input.PointerCount(), 0);
}

TEST_F(UIButtonTest, TwoPointersOnOneButtonMakeOnePress) {
  input.PointerDown(0, At({500, -250}));
  input.PointerDown(1, At({510, -240}));
  // Not the last pointer on the button, so nothing is raised yet. The release and the click come
  // when pointer 1 lifts.
  input.PointerUp(0, At({500, -250}));
  EXPECT_TRUE(a->IsPressed()) << "the second finger still holds it";
  EXPECT_THAT(log, ElementsAre("A+"));
  input.PointerUp(1, At({510, -240}));
  EXPECT_THAT(log, ElementsAre("A+", "A-", "A!"));
}

TEST_F(UIButtonTest, AFingerKeepsItsButtonAndClicksOnlyWhenLiftedOverIt) {
  struct Case {
    const char* what;
    std::vector<Vec2> moves;  // design positions after going down on Left
    Vec2 lift;
    Strings expected;
  };
  const Case cases[] = {
      {"lifted where it went down", {}, {-500, -250}, {"L+", "L-", "L!"}},
      {"slid onto the next button", {{-440, -250}, {-380, -250}}, {-380, -250}, {"L+", "L-"}},
      {"lifted over empty space", {{0, 0}}, {0, 0}, {"L+", "L-"}},
      {"wandered off and came back", {{0, 0}, {-380, -250}}, {-510, -260}, {"L+", "L-", "L!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log starts empty for each case, while the pointer id is reused, so every lift has to
    // free it.
    log.clear();
    input.PointerDown(3, At({-500, -250}));
    for (Vec2 m : c.moves) {
      input.PointerMove(3, At(m));
      // The pointer stays bound to L even when it is over R, which is why R gets no events in the
      // second case.
      EXPECT_EQ(input.HeldButton(3), left);
    }
    // Only the place of the lift decides the click: {-510, -260} is 10 units off L's centre on
    // each axis and still counts, wherever the finger went before.
    input.PointerUp(3, At(c.lift));
    EXPECT_EQ(log, c.expected);
    EXPECT_FALSE(left->IsPressed());
    EXPECT_FALSE(right->IsPressed());
  }
}

TEST_F(UIButtonTest, DisabledButtonRaisesNothing) {
  a->isEnabled = false;
  a->Press();
  a->Release();
  a->Click();
  input.PointerDown(0, At({500, -250}));
  // A disabled button is not picked up at all, so the lift below has nothing to release.
  EXPECT_EQ(input.HeldButton(0), nullptr);
  input.PointerUp(0, At({500, -250}));
  EXPECT_THAT(log, IsEmpty());
  EXPECT_FALSE(a->IsPressed());

  // Disabled while held: the press already raised is ended (no stuck input), but there is no click.
  a->isEnabled = true;
  input.PointerDown(0, At({500, -250}));
  a->isEnabled = false;
  input.PointerUp(0, At({500, -250}));
  EXPECT_THAT(log, ElementsAre("A+", "A-"));
}

TEST_F(UIButtonTest, TopmostVisibleButtonTakesThePointer) {
  // The three share one place and differ in depth: 1, 5 and 9. Each covers y from 0 to 200, so the
  // point at 250 misses them all.
  UIButton* low = MakeButton("Low", {0, 100}, 200, 200, 1);
  UIButton* high = MakeButton("High", {0, 100}, 200, 200, 5);
  UIButton* faded = MakeButton("Faded", {0, 100}, 200, 200, 9);
  // Fully transparent: the deepest number would win, but an invisible button must let the pointer
  // through.
  faded->gameObject()->GetComponent<UIWidget>()->alpha = 0;
  engine.RunFrames(1);

  EXPECT_EQ(UIInput::HitTest(At({0, 100})).button, high);
  high->gameObject()->SetActive(false);
  // No frame runs between the change and the test, so the hit test has to read the current state.
  EXPECT_EQ(UIInput::HitTest(At({0, 100})).button, low);
  faded->gameObject()->GetComponent<UIWidget>()->alpha = 1;
  EXPECT_EQ(UIInput::HitTest(At({0, 100})).button, faded);
  EXPECT_FALSE(UIInput::HitTest(At({0, 250}))) << "outside every button";
}

TEST_F(UIButtonTest, TapRaisesInOrderAndTintsTheWidget) {
  UIWidget* w = a->gameObject()->GetComponent<UIWidget>();
  const Color red{1, 0, 0, 1};
  UIButton* tinted = MakeButton("T", {0, 0});
  tinted->gameObject()->GetComponent<UIWidget>()->color = red;
  engine.RunFrames(1);

  a->Press();
  // The tint needs frames to arrive; ten are enough for it to settle.
  engine.RunFrames(10);
  EXPECT_EQ(w->color, a->pressedColor);
  a->Release();
  a->Click();
  EXPECT_THAT(log, ElementsAre("A+", "A-", "A!"));
  engine.RunFrames(10);
  EXPECT_EQ(w->color, Color::White());

  // The widget's own colour is the rest colour.
  tinted->Press();
  // Released with no frame in between; the colour must still come back to red and not to white.
  tinted->Release();
  engine.RunFrames(10);
  EXPECT_EQ(tinted->gameObject()->GetComponent<UIWidget>()->color, red);
  tinted->isEnabled = false;
  engine.RunFrames(10);
  EXPECT_EQ(tinted->gameObject()->GetComponent<UIWidget>()->color, tinted->disabledColor);
}

TEST_F(UIButtonTest, HandlersMayChangeTheEventsAndDestroyTheButton) {
  int laterCalls = 0;
  int addedCalls = 0;
  int later = 0;
  a->onPress.Add([&] {
    // later is captured by reference, because its value is known only once the second handler has
    // been added below.
    a->onPress.Remove(later);
    a->onPress.Add([&] { ++addedCalls; });
  });
  later = a->onPress.Add([&] { ++laterCalls; });
  // Also removes the fixture's own logging handler, so no "A-" appears in the log below.
  a->onRelease.Clear();
  a->onRelease.Add([&] {
    // Empties the event while it is running this very handler, then destroys the object that owns
    // the event.
    a->onRelease.Clear();
    GameObject::Destroy(a->gameObject());
  });

  input.PointerDown(0, At({500, -250}));
  EXPECT_EQ(laterCalls, 0) << "removed by an earlier handler of the same press";
  EXPECT_EQ(addedCalls, 0) << "added during the press: runs from the next one";
  input.PointerUp(0, At({500, -250}));
  EXPECT_THAT(log, ElementsAre("A+")) << "no click from a button its release handler destroyed";
  // Gives the destruction time to take effect before looking the object up.
  engine.RunFrames(2);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
  EXPECT_EQ(input.HeldButton(0), nullptr);
}

}  // namespace
}  // namespace kelpa
