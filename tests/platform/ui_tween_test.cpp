// Tweens on the presentation clock: exact ends, styles, the time scale, and restarting.

#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_color.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/tween_scale.h"
#include "ui_fixture.h"

namespace kelpa {
namespace {

// Drives tweens by running the engine for a counted number of frames and reading the transform or
// widget they write to. Most start through a static Begin, which takes the object's current value
// as the start; one is added as a component with its ends set by hand. Style, easing, delay and
// handlers are set after the tween exists and before the frames that depend on them. Counters in
// the onFinished handlers show how often a tween ended.
class UITweenTest : public UIFixture {
 protected:
  // The position is off the origin, so a start value assumed to be zero instead of read from the
  // object would show.
  GameObject* Thing() { return MakeSprite("Thing", {0.1f, 0.2f})->gameObject(); }
};

// 30 frames of 1/60 s make the 0.5 s tweens below.
constexpr float kHalfSecond = 0.5f;
constexpr int kFrames = 30;

TEST_F(UITweenTest, OnceEndsExactlyOnItsTargetAndFinishesOnce) {
  // 12 frames of 1/60 s summed in float fall a hair short of 0.2 s.
  constexpr float kDuration = 0.2f;
  constexpr int kSteps = 12;
  const Vec3 to{0.3f, -0.7f, 0};
  for (UIEasing e : {UIEasing::Linear, UIEasing::EaseInQuad, UIEasing::EaseOutQuad, UIEasing::EaseInOutQuad,
                     UIEasing::EaseInCubic, UIEasing::EaseOutCubic, UIEasing::EaseInOutCubic,
                     UIEasing::EaseOutBack, UIEasing::EaseOutBounce}) {
    SCOPED_TRACE(static_cast<int>(e));
    GameObject* go = Thing();
    TweenPosition* tween = TweenPosition::Begin(go, kDuration, to);
    tween->easing = e;
    int finished = 0;
    tween->onFinished.Add([&] {
      ++finished;
      // While the handlers run, UITweener::current names the tween that is ending.
      EXPECT_EQ(UITweener::current, tween);
    });
    engine.RunFrames(kSteps - 1);
    EXPECT_EQ(finished, 0);
    engine.RunFrames(1);
    EXPECT_EQ(finished, 1) << "a tween of n frames ends on its n-th frame";
    // The comparison is exact on purpose: whichever easing ran, the last frame must leave the
    // target itself, not an interpolated value close to it.
    EXPECT_EQ(go->transform.localPosition, to);
    EXPECT_FALSE(tween->enabled());
    // A finished tween has switched itself off, so further frames neither call the handler again
    // nor move the object.
    engine.RunFrames(10);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(go->transform.localPosition, to);
    GameObject::Destroy(go);
  }
}

TEST_F(UITweenTest, StylesAfterOneAndAQuarterCycles) {
  struct Case {
    UITweenStyle style;
    float alpha;  // after 1.25 durations, tweening 0 -> 1
  };
  for (const Case& c : {Case{UITweenStyle::Once, 1.0f}, Case{UITweenStyle::Loop, 0.25f},
                        Case{UITweenStyle::PingPong, 0.75f}}) {
    SCOPED_TRACE(static_cast<int>(c.style));
    GameObject* go = Thing();
    auto* tween = go->AddComponent<TweenAlpha>();
    tween->from = 0;
    tween->to = 1;
    tween->duration = kHalfSecond;
    tween->style = c.style;
    int finished = 0;
    tween->onFinished.Add([&] { ++finished; });
    // 30 / 4 is 7 in whole numbers, hence 38 frames. Once is held at 1, Loop stands at 0.267 and
    // PingPong is on its way back at 0.733, each within 0.02 of the table's value.
    engine.RunFrames(kFrames + kFrames / 4 + 1);  // 38 frames: 1.2667 cycles
    EXPECT_NEAR(go->GetComponent<UIWidget>()->alpha, c.alpha, 0.02f);
    EXPECT_EQ(finished, c.style == UITweenStyle::Once ? 1 : 0);
    GameObject::Destroy(go);
  }
}

TEST_F(UITweenTest, PingPongComesBackToWhereItStarted) {
  GameObject* go = Thing();
  TweenScale* tween = TweenScale::Begin(go, kHalfSecond, Vec3(2, 2, 1));
  tween->style = UITweenStyle::PingPong;
  // The direction turns at each end: 30 frames reach 2, 60 are back at the starting 1 and 90 reach
  // 2 again. The tween stays enabled because this style does not finish.
  engine.RunFrames(kFrames);
  EXPECT_NEAR(go->transform.localScale.x, 2.0f, 1e-4f);
  engine.RunFrames(kFrames);
  EXPECT_NEAR(go->transform.localScale.x, 1.0f, 1e-4f);
  engine.RunFrames(kFrames);
  EXPECT_NEAR(go->transform.localScale.x, 2.0f, 1e-4f);
  EXPECT_TRUE(tween->enabled());
}

TEST_F(UITweenTest, StandsStillAtTimeScaleZeroUnlessItIgnoresIt) {
  GameObject* still = Thing();
  GameObject* menu = Thing();
  TweenPosition::Begin(still, kHalfSecond, Vec3(100, 0, 0));
  TweenColor* fade = TweenColor::Begin(menu, kHalfSecond, Color{0, 0, 1, 1});
  fade->ignoreTimeScale = true;
  Time::SetTimeScale(0);
  // Twice the duration in frames: the fade, which ignores the time scale, has ended, while the
  // other tween has received no time at all.
  engine.RunFrames(kFrames * 2);
  EXPECT_EQ(still->transform.localPosition, Vec3(0.1f, 0.2f, 0));
  EXPECT_EQ(menu->GetComponent<UIWidget>()->color, (Color{0, 0, 1, 1}));

  Time::SetTimeScale(1);
  engine.RunFrames(kFrames / 2);
  // Halfway between 0.1 and 100 is 50.05, so the frames at time scale zero did not count towards
  // the tween.
  EXPECT_NEAR(still->transform.localPosition.x, 50.05f, 0.01f);
}

TEST_F(UITweenTest, BeginRestartsFromTheCurrentValueAndReversePlaysBack) {
  GameObject* go = Thing();
  int firstFinished = 0;
  TweenAlpha::Begin(go, kHalfSecond, 0)->onFinished.Add([&] { ++firstFinished; });
  engine.RunFrames(kFrames / 2);
  const float midway = go->GetComponent<UIWidget>()->alpha;
  EXPECT_NEAR(midway, 0.5f, 1e-4f);

  TweenAlpha* again = TweenAlpha::Begin(go, kHalfSecond, 1);
  // Begin returns the TweenAlpha that GetComponent finds on the object, with its start set to the
  // alpha reached so far, so a restart midway makes no jump.
  EXPECT_EQ(go->GetComponent<TweenAlpha>(), again);
  EXPECT_FLOAT_EQ(again->from, midway);
  int finished = 0;
  again->onFinished.Add([&] { ++finished; });
  engine.RunFrames(kFrames);
  EXPECT_EQ(go->GetComponent<UIWidget>()->alpha, 1.0f);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(firstFinished, 0) << "Begin drops the earlier tween's handlers";

  // Playing back runs from 1 to the stored start, switches the ended tween on again and keeps its
  // handlers, so the count goes to 2.
  again->PlayReverse();
  engine.RunFrames(kFrames);
  EXPECT_EQ(go->GetComponent<UIWidget>()->alpha, midway);
  EXPECT_EQ(finished, 2);
}

TEST_F(UITweenTest, DelayHoldsTheStartAndZeroDurationJumps) {
  GameObject* go = Thing();
  TweenPosition* tween = TweenPosition::Begin(go, kHalfSecond, Vec3(10, 0, 0));
  // The delay comes on top of the duration: 30 frames of waiting, then 30 of movement.
  tween->delay = kHalfSecond;
  engine.RunFrames(kFrames);
  EXPECT_EQ(go->transform.localPosition, Vec3(0.1f, 0.2f, 0));
  engine.RunFrames(kFrames);
  EXPECT_EQ(go->transform.localPosition, Vec3(10, 0, 0));

  int finished = 0;
  // With no duration the target is written inside Begin, but the end is reported on the next
  // frame, so a handler added after the call still hears it. The 0.5 s delay set earlier does not
  // hold it back.
  TweenPosition::Begin(go, 0, Vec3(-5, 5, 0))->onFinished.Add([&] { ++finished; });
  EXPECT_EQ(go->transform.localPosition, Vec3(-5, 5, 0)) << "shown at once";
  engine.RunFrames(1);
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace kelpa
