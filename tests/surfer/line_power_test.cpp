// The surfer's companions: the power gauge that power turns drain, and the maneuver line that
// trails behind the board. A small scene: "Player" with a surfer whose flags the tests set by hand
// (its own ride logic switched off), "Line" and "PowerGauge". Every frame is one fixed step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/global.h"
#include "game_test_env.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/render/render_components.h"
#include "platform/ui/ui_progress_bar.h"
#include "surfer/maneuver_line.h"
#include "surfer/player_physic.h"
#include "surfer/power_bar.h"

namespace kelpa::surfer_test {
namespace {

// Holds A as the steering does: one use of the gauge every fixed step while `held`.
class HoldA : public ComponentT<HoldA> {
 public:
  PowerBar* gauge = nullptr;
  bool held = false;
  std::vector<bool> answers;
  void FixedUpdate() override {
    if (held) answers.push_back(gauge->UsePower());
  }
};

const Vec3 kPlayerAt{3, 1, 2};
const Vec3 kLineAt{4, 0.5f, 6};

class LinePowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::RegisterScene("LinePower", [this] { BuildScene(); });
  }

  // Loads the scene and runs its first frame (the starts and one step).
  void Load() {
    engine.DestroyAll();
    engine.LoadSceneNow("LinePower");
    Time::SetTargetFrameRate(50);  // the surfer asks for 30 at creation
    engine.RunFrame();
  }
  void Frames(int n) { engine.RunFrames(n); }

  void BuildScene() {
    GameObject* player = GameObject::Create("Player");
    player->transform.localPosition = kPlayerAt;
    pp = player->AddComponent<PlayerPhysic>();
    pp->SetEnabled(false);  // its fields only: the tests play the surfer
    hold = player->AddComponent<HoldA>();

    GameObject* lineObj = GameObject::Create("Line");
    lineObj->transform.localPosition = kLineAt;
    renderer = lineObj->AddComponent<LineRenderer>();
    line = lineObj->AddComponent<ManeuverLine>();
    line->arrayLength = 8;
    line->updateInterval = 0.1f;  // five frames
    line->waveSpeed = 1;
    line->maxHeight = 2;
    line->minHeight = 1;

    GameObject* gaugeObj = GameObject::Create("PowerGauge");
    bar = GameObject::Create("Bar", &gaugeObj->transform)->AddComponent<UIProgressBar>();
    gauge = gaugeObj->AddComponent<PowerBar>();
    hold->gauge = gauge;
  }

  test::GameTestEnv env;
  test::InputReset inputReset;
  Engine engine;
  PlayerPhysic* pp = nullptr;
  HoldA* hold = nullptr;
  LineRenderer* renderer = nullptr;
  ManeuverLine* line = nullptr;
  UIProgressBar* bar = nullptr;
  PowerBar* gauge = nullptr;
};

// ---------------------------------------------------------------- power gauge

TEST_F(LinePowerTest, HoldingADrainsAtDulabilityWithoutRefilling) {
  for (float dulability : {0.5f, 0.3f}) {
    SCOPED_TRACE(dulability);
    Global::practice = 1;  // the ceiling stays at 1
    Load();
    ASSERT_EQ(gauge->bar, bar);  // found on the child
    gauge->dulability = dulability;
    hold->held = true;
    Frames(50);
    EXPECT_NEAR(gauge->getValue(), 1 - dulability, 1e-4f);
    EXPECT_EQ(hold->answers, std::vector<bool>(50, true));
  }
}

TEST_F(LinePowerTest, UseAnswersNoBelowTheThresholdAndNeverGoesNegative) {
  struct Case {
    float before;
    bool answer;
    float after;
  };
  // One use at 0.02 s and dulability 0.5 drains 0.01.
  for (const Case& c : {Case{0.07f, true, 0.06f}, Case{0.05f, false, 0.04f}, Case{0.005f, false, 0}}) {
    SCOPED_TRACE(c.before);
    Load();
    gauge->setValue(c.before);
    EXPECT_EQ(gauge->UsePower(), c.answer);
    EXPECT_NEAR(gauge->getValue(), c.after, 1e-6f);
    EXPECT_GE(bar->value, 0);
    EXPECT_FLOAT_EQ(gauge->usedWait, 0.05f);
  }
}

TEST_F(LinePowerTest, RefillWaitsForUsedWaitAndActsOnEverySecondStep) {
  Global::practice = 1;
  Load();  // its step was the gauge's first: an even one, which does nothing
  ASSERT_EQ(gauge->counter, 1);
  gauge->setValue(0.5f);
  gauge->UsePower();  // 0.49, refill held back for 0.05 s of acting steps
  std::vector<float> seen;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    seen.push_back(gauge->getValue());
  }
  // usedWait 0.05 -> 0.03 -> 0.01 -> -0.01 on the acting steps 1, 3, 5; then +0.02 on 7 and 9.
  const std::vector<float> expected = {0.49f, 0.49f, 0.49f, 0.49f, 0.49f, 0.49f, 0.51f, 0.51f, 0.53f, 0.53f};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5f) << "after step " << i + 1;

  gauge->setValue(0.995f);
  Frames(2);
  EXPECT_FLOAT_EQ(gauge->getValue(), Global::powerMax);  // capped at the ceiling
}

TEST_F(LinePowerTest, CeilingSinksOnlyOutsidePracticeAndStopsAtItsFloor) {
  struct Case {
    int practice;
    float powerMax;
    float after10s;  // 250 acting steps of 0.02 s
  };
  for (const Case& c : {Case{0, 1.0f, 0.995f}, Case{1, 1.0f, 1.0f}, Case{0, 0.302f, 0.3f}}) {
    SCOPED_TRACE(testing::Message() << "practice " << c.practice << ", powerMax " << c.powerMax);
    Global::practice = c.practice;
    Global::powerMax = c.powerMax;
    Load();
    EXPECT_FLOAT_EQ(gauge->getValue(), c.powerMax);  // the scene starts with a full gauge
    Frames(500);
    EXPECT_NEAR(Global::powerMax, c.after10s, 1e-5f);
    EXPECT_GE(Global::powerMax, 0.3f);
    EXPECT_NEAR(gauge->getValue(), c.after10s, 1e-5f);  // a resting gauge follows the ceiling down
  }
}

// ---------------------------------------------------------------- maneuver line

TEST_F(LinePowerTest, DriftThatWouldLiftAPointOverTheLimitLeavesItInPlace) {
  struct Case {
    int waveState;  // 200..499: the face stands, maxHeight (2) holds; else minHeight (1)
    float y;
    bool moves;
  };
  const Case cases[] = {{199, 0.995f, false}, {200, 0.995f, true},  {499, 1.995f, false},
                        {499, 1.5f, true},    {500, 0.995f, false}, {500, 0.98f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.waveState << ", y " << c.y);
    Load();
    pp->landing = false;  // no new head point, no stepping
    pp->waveState = c.waveState;
    const int k = (line->bufferPos + 3) % line->arrayLength;
    const Vec3 before(1, c.y, 0);
    line->linePos[k] = before;
    line->lineNormal[k] = Vec3(0, 1, 0);
    Frames(1);
    // Drift 1 unit a second along z for 0.02 s, and the lift of 0.01 along the normal.
    const Vec3 want = c.moves ? before + Vec3(0, 0.01f, 0.02f) : before;
    EXPECT_NEAR(line->linePos[k].y, want.y, 1e-6f);
    EXPECT_NEAR(line->linePos[k].z, want.z, 1e-6f);
    EXPECT_EQ(renderer->positions[3], before);  // drawn where it was at the frame's start
  }
}

TEST_F(LinePowerTest, DriftSlidesAlongTheStoredNormal) {
  Load();
  pp->landing = false;
  const int k = line->bufferPos;
  line->linePos[k] = Vec3(0);
  line->lineNormal[k] = Vec3(0, 0.8f, 0.6f);
  Frames(1);
  // (0, 0, 0.02) without its part along the normal, plus 0.01 of the normal.
  EXPECT_NEAR(line->linePos[k].x, 0, 1e-6f);
  EXPECT_NEAR(line->linePos[k].y, -0.0096f + 0.008f, 1e-6f);
  EXPECT_NEAR(line->linePos[k].z, 0.0128f + 0.006f, 1e-6f);
}

TEST_F(LinePowerTest, NewestPointFollowsTheLineAndLeansWithTheFigure) {
  struct Case {
    float roll;
    float side;  // along the line object's right, which is world -z after a quarter turn
  };
  for (const Case& c : {Case{10, 0.1f}, Case{-10, -0.1f}, Case{0, 0}}) {
    SCOPED_TRACE(c.roll);
    Load();
    line->transform().localRotation = math::AngleAxis(90, Vec3(0, 1, 0));
    pp->landing = true;
    pp->roll = c.roll;
    pp->lastNormal = Vec3(0, 0, 1);  // drift slides to nothing along it; only the lift shows
    Frames(1);
    const Vec3 head = line->linePos[line->bufferPos];
    EXPECT_NEAR(head.x, kLineAt.x, 1e-5f);
    EXPECT_NEAR(head.y, kLineAt.y, 1e-5f);
    EXPECT_NEAR(head.z, kLineAt.z + 0.1f - c.side + 0.01f, 1e-5f);
    EXPECT_EQ(line->lineNormal[line->bufferPos], Vec3(0, 0, 1));
  }
}

TEST_F(LinePowerTest, BufferStepsOnlyWhileTheBoardTouches) {
  Load();
  ASSERT_EQ(line->bufferPos, 0);
  pp->landing = false;
  Frames(50);
  EXPECT_EQ(line->bufferPos, 0);
  pp->landing = true;
  Frames(25);  // five intervals of 0.1 s: 0 wraps to 7, then down to 3
  EXPECT_EQ(line->bufferPos, 3);
  pp->landing = false;
  Frames(25);
  EXPECT_EQ(line->bufferPos, 3);
}

TEST_F(LinePowerTest, ResetPositionLaysThePointsBehindTheSurfer) {
  Load();
  ASSERT_EQ(renderer->positionCount(), 8);
  pp->landing = true;
  pp->lastNormal = Vec3(0, 0.6f, 0.8f);
  Frames(30);  // the ring moved and the points drifted
  const Vec3 at(10, 1, 5);
  pp->gameObject()->transform.localPosition = at;
  const int bufferPos = line->bufferPos;
  line->ResetPosition();
  EXPECT_EQ(line->bufferPos, bufferPos);
  ASSERT_EQ(line->linePos.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const Vec3 want = at + Vec3(0, 0, -0.1f * static_cast<float>(i));
    EXPECT_NEAR(glm::length(line->linePos[i] - want), 0, 1e-5f);
    EXPECT_EQ(line->lineNormal[i], Vec3(0, 1, 0));
    EXPECT_EQ(renderer->positions[i], line->linePos[i]);
  }
}

}  // namespace
}  // namespace kelpa::surfer_test
