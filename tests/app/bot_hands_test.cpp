// The human-limited bot's hands: what the pilot wants of a button reaches it a reaction time later,
// presses last at least 0.1 s and come at most 4 times a second, however fast the pilot asks.

#include "app/bot_hands.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"

namespace kelpa::bot {
namespace {

constexpr double kFrame = 1.0 / 60;

class HandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    button = GameObject::Create("BtnA")->AddComponent<UIButton>();
    button->onPress.Add([this] { presses.push_back(now); });
    button->onRelease.Add([this] { releases.push_back(now); });
    button->onClick.Add([this] { ++clicks; });
  }
  // Frames from `from` to `to`; each frame the pilot may wish, then the due changes reach the button.
  template <typename Wish>
  void Run(double from, double to, Wish wish) {
    for (now = from; now < to; now += kFrame) {
      wish();
      hand.Apply(now, button);
    }
  }

  Engine engine;
  HumanLimits limits;
  Hand hand;
  UIButton* button = nullptr;
  double now = 0;
  std::vector<double> presses, releases;
  int clicks = 0;
};

TEST_F(HandTest, AWishReachesTheButtonAReactionTimeLater) {
  hand.Want(true, false, 0, 0.05, limits);
  hand.Apply(0.29, button);
  EXPECT_FALSE(button->IsPressed());
  now = 0.3;
  hand.Apply(0.3, button);
  EXPECT_TRUE(button->IsPressed());
  // A hold the pilot keeps for a second stays one press of about a second.
  hand.Want(false, true, 1.0, 0, limits);
  Run(0.3, 2, [] {});
  ASSERT_EQ(presses.size(), 1u);
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_NEAR(releases[0] - presses[0], 0.95, kFrame + 1e-9);
  EXPECT_EQ(clicks, 1);
}

TEST_F(HandTest, TapsAskedEveryFrameComeAtMostFourASecondAndLastATenth) {
  bool held = false;
  Run(0, 5, [&] {
    held = !held;
    hand.Want(held, !held, now, 0.04, limits);
  });
  ASSERT_GE(presses.size(), 12u) << "a person still taps about three times a second";
  EXPECT_LE(presses.size(), 4u * 5 + 1);
  for (size_t i = 1; i < presses.size(); ++i) EXPECT_GE(presses[i] - presses[i - 1], 0.25 - 1e-9) << i;
  for (size_t i = 0; i < releases.size(); ++i) EXPECT_GE(releases[i] - presses[i], 0.1 - 1e-9) << i;
  EXPECT_GE(presses[0], 0.25);
}

TEST_F(HandTest, DropLetsGoAtOnceAndForgetsWhatWasComing) {
  hand.Want(true, false, 0, 0, limits);
  Run(0, 0.5, [] {});
  ASSERT_TRUE(button->IsPressed());
  hand.Want(false, true, 0.5, 0, limits);
  hand.Want(true, false, 0.51, 0, limits);
  hand.Drop(button);
  EXPECT_FALSE(button->IsPressed());
  Run(0.5, 2, [] {});
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(presses.size(), 1u);
}

}  // namespace
}  // namespace kelpa::bot
