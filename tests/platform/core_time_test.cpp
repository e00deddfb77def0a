// The frame clock: fixed steps from scaled time, and the clamp on a long real frame.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace kelpa {
namespace {

class StepCounter : public ComponentT<StepCounter> {
 public:
  void FixedUpdate() override {
    ++steps;
    if (Time::deltaTime() != Time::fixedDeltaTime() || !Time::inFixedTimeStep()) ++badDelta;
  }
  int steps = 0;
  int badDelta = 0;
};

TEST(CoreTime, OneSecondOfFramesHoldsFiftyFixedStepsAtAnyFrameRate) {
  struct Case {
    int fps;
    float timeScale;
    int steps;
  };
  const Case cases[] = {{30, 1, 50}, {50, 1, 50}, {60, 1, 50}, {144, 1, 50}, {60, 0.5f, 25}, {60, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps at scale " << c.timeScale);
    Engine engine;
    Time::SetTargetFrameRate(c.fps);
    Time::SetTimeScale(c.timeScale);
    StepCounter* counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
    engine.RunFrames(c.fps);
    EXPECT_EQ(counter->steps, c.steps);
    EXPECT_EQ(counter->badDelta, 0);
    EXPECT_NEAR(Time::timeAsDouble(), c.timeScale, 1e-9);
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble(), 1.0, 1e-9);
  }
}

// A stalled real frame counts as 1/3 s of game time, so it cannot set off a storm of fixed steps;
// real time since start still counts the whole stall.
TEST(CoreTime, LongRealFrameIsClampedToAThirdOfASecond) {
  Engine engine;
  engine.SetVirtualClock(false);
  Time::SetTargetFrameRate(1000);
  StepCounter* counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
  engine.RunFrame();
  const double timeBefore = Time::timeAsDouble();
  const double realBefore = Time::realtimeSinceStartupAsDouble();
  counter->steps = 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(450));
  engine.RunFrame();
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_NEAR(Time::timeAsDouble() - timeBefore, 1.0 / 3.0, 1e-9);
  EXPECT_EQ(counter->steps, 16);
  EXPECT_GE(Time::realtimeSinceStartupAsDouble() - realBefore, 0.45);
}

}  // namespace
}  // namespace kelpa
