#include "frame/my_behaviour.h"

#include "frame/frame_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace kelpa::test {
namespace {

class Sim : public ComponentT<Sim, MyBehaviour> {
 public:
  void MyUpdate() override { ++updates; }
  void MyFixedUpdate() override { ++fixedSteps; }
  int updates = 0;
  int fixedSteps = 0;
};

// A menu-like component: not a MyBehaviour, so a pause must not stop it.
class Menu : public ComponentT<Menu> {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

class PauseTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    GameObject* obj = GameObject::Create("Sim");
    sim = obj->AddComponent<Sim>();
    menu = obj->AddComponent<Menu>();
  }
  void Reset() { sim->updates = sim->fixedSteps = menu->updates = 0; }

  Sim* sim = nullptr;
  Menu* menu = nullptr;
};

TEST_F(PauseTest, RunningSimulationGetsBothHooks) {
  engine.RunFrames(30);
  EXPECT_EQ(sim->updates, 30);
  EXPECT_GT(sim->fixedSteps, 20);
}

TEST_F(PauseTest, PauseWithholdsBothHooksButOtherComponentsRun) {
  engine.RunFrames(5);
  MyBehaviour::SetPause(true);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Reset();
  engine.RunFrames(30);
  EXPECT_EQ(sim->updates, 0);
  EXPECT_EQ(sim->fixedSteps, 0);
  EXPECT_EQ(menu->updates, 30);

  // The flag, not only the stopped clock, holds the steps back: someone restoring the time
  // scale behind the pause's back must not wake the simulation.
  Time::SetTimeScale(1);
  engine.RunFrames(30);
  EXPECT_EQ(sim->updates, 0);
  EXPECT_EQ(sim->fixedSteps, 0);
}

TEST_F(PauseTest, ResumeSetsTimeScaleToExactlyOne) {
  for (float before : {0.25f, 2.0f, 0.0f, 1.0f}) {
    SCOPED_TRACE(before);
    Time::SetTimeScale(before);
    MyBehaviour::SetPause(true);
    MyBehaviour::SetPause(false);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Time::SetTimeScale(before);
    MyBehaviour::SetPause(false);  // resuming without a pause too
    EXPECT_EQ(Time::timeScale(), 1.0f);
  }
}

TEST_F(PauseTest, PauseTwiceThenResumeOnceRuns) {
  MyBehaviour::SetPause(true);
  MyBehaviour::SetPause(true);
  MyBehaviour::SetPause(false);
  EXPECT_FALSE(MyBehaviour::PausedForTests());
  engine.RunFrames(30);
  EXPECT_EQ(sim->updates, 30);
  EXPECT_GT(sim->fixedSteps, 20);
}

}  // namespace
}  // namespace kelpa::test
