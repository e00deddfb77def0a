// The press count of A and the smoothed steering value, stepped by the engine's fixed step.

#include "input/input_manager.h"

#include <cmath>

#include "input_fixture.h"
#include "platform/ui/ui_widget.h"

namespace kelpa::test {
namespace {

using InputManagerTest = InputTest;

// The field numOfReleasedA can be looked at without effect, while the function NumOfReleasedA()
// returns the count and sets it back to 0. The test uses both on purpose: the first press is only
// looked at, so it is still in the count of 2 read after the second.
TEST_F(InputManagerTest, EachPressOfACountsOnceHoweverLongItIsHeld) {
  UIButton* a = Button("BtnA");
  a->Press();
  Steps(50);
  EXPECT_EQ(InputManager::numOfReleasedA, 1);

  a->Release();
  a->Click();
  // One step with the button up, so that the next press is plainly a new one.
  Steps(1);
  a->Press();
  Steps(3);
  EXPECT_EQ(InputManager::NumOfReleasedA(), 2) << "releasing and pressing again counts again";
  EXPECT_EQ(InputManager::NumOfReleasedA(), 0) << "a read clears the count";

  Steps(10);
  EXPECT_EQ(InputManager::NumOfReleasedA(), 0) << "still the same press";

  // Between two steps: let go and pressed again, then a quick tap that is up before the step.
  a->Release();
  // The button is down at the step before and at the step after, so comparing its state from step
  // to step would miss this press. It has to be noted when it happens.
  a->Click();
  a->Press();
  Steps(1);
  EXPECT_EQ(InputManager::NumOfReleasedA(), 1) << "pressed again between two steps";
  a->Release();
  Steps(1);
  a->Press();
  a->Release();
  a->Click();
  Steps(1);
  EXPECT_EQ(InputManager::NumOfReleasedA(), 1) << "a tap up again before the step";
  // A tap must not be counted late or twice, so a few more steps have to leave the count at 0.
  Steps(5);
  EXPECT_EQ(InputManager::NumOfReleasedA(), 0);
}

TEST_F(InputManagerTest, DirHFollowsTheHeldDirectionWithinItsBoundsAndRestsOnZero) {
  const float dt = Time::fixedDeltaTime();
  for (float weight : {8.0f, 10.0f, 12.0f, 20.0f}) {
    for (const char* name : {"BtnLeft", "BtnRight"}) {
      SCOPED_TRACE(std::string(name) + " with turnWeight " + std::to_string(weight));
      InputManager::turnWeight = weight;
      InputManager::h = 0;
      const float full = std::string(name) == "BtnLeft" ? -1.0f : 1.0f;
      // Full deflection takes 1 / turnWeight seconds, the way back twice as long; one step of slack
      // for rounding.
      const int toFull = static_cast<int>(std::ceil(1 / (weight * dt))) + 1;

      Button(name)->Press();
      // The 20 steps beyond the expected time check that the value stays on its bound once it is
      // there.
      for (int i = 0; i < toFull + 20; ++i) {
        Steps(1);
        ASSERT_LE(std::fabs(InputManager::DirH()), 1.0f) << "step " << i;
        if (i == 0) {
          EXPECT_FLOAT_EQ(InputManager::DirH(), full * weight * dt);
        }
        // The index starts at 0, so toFull steps have been made when it equals toFull - 1. From
        // there the value must be exactly full, which only clamping can give.
        if (i >= toFull - 1) {
          EXPECT_EQ(InputManager::DirH(), full) << "step " << i;
        }
      }
      Button(name)->Release();
      for (int i = 0; i < 2 * toFull + 20; ++i) {
        Steps(1);
        ASSERT_LE(std::fabs(InputManager::DirH()), 1.0f) << "step " << i;
        // Multiplying by full removes the sign, so one check serves both directions.
        ASSERT_GE(InputManager::DirH() * full, 0.0f) << "no overshoot past 0, step " << i;
        if (i == 0) {
          // The way back runs at half speed: with a weight of 10 the first step goes from 1 to
          // 0.9, where the way out began with 0.2.
          EXPECT_FLOAT_EQ(InputManager::DirH(), full * (1 - 0.5f * weight * dt));
        }
      }
      EXPECT_EQ(InputManager::DirH(), 0.0f) << "exactly 0, not a residue";
    }
  }
}

TEST_F(InputManagerTest, BothDirectionsHeldCancelExceptAgainstABound) {
  const float dt = Time::fixedDeltaTime();
  struct Case {
    float weight;
    float start;
    float after;  // after one step with both held
  };
  // Each step applies Left, then Right, both clamped. From 0 the two moves cancel. From -1 Left
  // has no room, so Right alone counts: with a weight of 10 the value becomes -0.8.
  const Case cases[] = {
      {10, 0, 0},
      {12, 0, 0},
      {20, 0, 0},
      {8, 0, 0},
      {10, -1, -1 + 10 * dt},
      {12, -1, -1 + 12 * dt},
      // Left moves first, so at +1 Right brings h straight back.
      {10, 1, 1},
      {20, 1, 1},
  };
  // Pressed once and held through all cases; only the weight and the starting value change between
  // them.
  Button("BtnLeft")->Press();
  Button("BtnRight")->Press();
  for (const Case& c : cases) {
    SCOPED_TRACE("turnWeight " + std::to_string(c.weight) + " from " + std::to_string(c.start));
    InputManager::turnWeight = c.weight;
    InputManager::h = c.start;
    Steps(1);
    EXPECT_FLOAT_EQ(InputManager::DirH(), c.after);
    if (c.start == 0) {
      // Repeated many times because rounding in the two opposite moves could otherwise add up to a
      // small drift.
      Steps(30);
      EXPECT_EQ(InputManager::DirH(), 0.0f) << "held together from 0, h stays on 0";
    }
    EXPECT_LE(std::fabs(InputManager::DirH()), 1.0f);
  }
}

TEST_F(InputManagerTest, ANewRideSceneReleasesTheButtonsButKeepsThePressCount) {
  Button("BtnA")->Press();
  Button("BtnLeft")->Press();
  Steps(5);
  ASSERT_EQ(InputManager::numOfReleasedA, 1);
  ASSERT_LT(InputManager::DirH(), 0);

  // The count and the steering value are static and survive a scene load, while the buttons are
  // created anew. Left was held and h was below 0, so the zero below shows a real reset.
  Reload();
  Steps(1);
  EXPECT_FALSE(InputManager::A());
  EXPECT_FALSE(InputManager::Left());
  EXPECT_FALSE(InputManager::isJustPressedA);
  EXPECT_EQ(InputManager::DirH(), 0.0f);
  EXPECT_EQ(InputManager::numOfReleasedA, 1) << "the surfer clears it by reading it";

  Button("BtnA")->Press();
  Steps(1);
  // The 1 kept from the old scene plus this press. A lost count or an unbound new button would
  // give 1.
  EXPECT_EQ(InputManager::NumOfReleasedA(), 2) << "the new scene's buttons are bound and looked up";
}

TEST_F(InputManagerTest, TheButtonsDriveTheHandlersAndTintUnlessAReplayHasTheInput) {
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  UIWidget* sprite = GameObject::Find("BtnB")->GetComponent<UIWidget>();
  Button("BtnB")->Press();
  Steps(10);  // the button's own tint has run out
  EXPECT_TRUE(InputManager::B());
  EXPECT_EQ(sprite->color, grey);
  Button("BtnB")->Release();
  Steps(10);
  EXPECT_FALSE(InputManager::B());
  EXPECT_EQ(sprite->color, Color::White());

  // From here the handlers heed only calls marked as coming from the replay. The real buttons are
  // ignored, yet OnPressedB with the replay source still sets the state and the tint.
  InputManager::SetSource(InputSource::Replay);
  Button("BtnB")->Press();
  Button("BtnRight")->Press();
  Steps(1);
  EXPECT_FALSE(InputManager::B()) << "a finger must not disturb a replay";
  EXPECT_EQ(InputManager::DirH(), 0.0f);
  InputManager::OnPressedB(InputSource::Replay);
  EXPECT_TRUE(InputManager::B());
  EXPECT_EQ(sprite->color, grey);
}

TEST_F(InputManagerTest, NothingMovesWhilePaused) {
  Button("BtnLeft")->Press();
  Button("BtnA")->Press();
  MyBehaviour::SetPause(true);
  Steps(20);
  EXPECT_EQ(InputManager::DirH(), 0.0f);
  EXPECT_EQ(InputManager::numOfReleasedA, 0);
  MyBehaviour::SetPause(false);
  // Buttons held since before the pause take effect at the first step after it: the press is
  // counted once, neither lost nor repeated for the paused frames.
  Steps(1);
  EXPECT_EQ(InputManager::numOfReleasedA, 1);
  EXPECT_LT(InputManager::DirH(), 0);
}

}  // namespace
}  // namespace kelpa::test
