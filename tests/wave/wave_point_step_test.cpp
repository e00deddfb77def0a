// The joint step: which steps work, the rates, countdowns, how the break spreads, the stage codes
// and the weights it records.

#include <cmath>
#include <string>
#include <vector>

#include "wave_point_fixture.h"

namespace kelpa::wave_test {
namespace {

constexpr int H = WavePoint::WAVETYPE_HOLLOW;
constexpr int M = WavePoint::WAVETYPE_MELLOW;

// Every joint of the wave starts at once with the same rate.
void AllStart(ProbeWave& w, float speed) {
  for (int k = 0; k < w.JointCount(); ++k) w.StartJoint(speed);
}

// Only joint k moves, with this countdown and rate; the others sit out.
auto Lone(int k, float delay, float speed, int mode = H) {
  return [=](ProbeWave& w) {
    for (int n = 0; n < w.JointCount(); ++n) w.JointAt(n)->delay = -1;
    WaveJoint* j = w.JointAt(k);
    j->delay = delay;
    j->move = true;
    j->speed = speed;
    j->mode = mode;
  };
}

TEST_F(WaveSceneTest, FirstFiveJointsRiseAtFixedRatesInEveryStage) {
  BuildProbe({}, [](ProbeWave& w) { AllStart(w, 200); });
  Steps(1);
  for (int k = 0; k < 8; ++k) {
    const float rate = k < 5 ? 70.0f - 5.0f * static_cast<float>(k) : 200.0f;
    EXPECT_NEAR(Joint(k).value, 2 * rate * kStep, 1e-4f) << "joint " << k;
  }
  // Later stages too, although each finished stage hands the joint a rate from waveSpeed.
  while (Joint(4).index < 2) Steps(2);
  const float before = Joint(4).value;
  ASSERT_EQ(Joint(4).speed, 100);  // waveSpeed[1], handed over when stage 1 ended
  Steps(2);
  EXPECT_NEAR(Joint(4).value - before, 2 * 50 * kStep, 1e-3f);
}

TEST_F(WaveSceneTest, WorksOnTheFirstStepAndEverySecondOne) {
  BuildProbe({}, [](ProbeWave& w) { AllStart(w, 100); });
  std::vector<float> values;
  for (int s = 0; s < 5; ++s) {
    Steps(1);
    values.push_back(Joint(10).value);
  }
  // Doubled rate on the working steps: 100 units/s over 0.04 s each time.
  EXPECT_FLOAT_EQ(values[0], 4);
  EXPECT_FLOAT_EQ(values[1], 4);
  EXPECT_FLOAT_EQ(values[2], 8);
  EXPECT_FLOAT_EQ(values[3], 8);
  EXPECT_FLOAT_EQ(values[4], 12);
  EXPECT_EQ(wp->counter, 5);
  // timeSpend counts the working steps only: half of game time.
  EXPECT_NEAR(wp->timeSpend, 3 * kStep, 1e-6f);
}

TEST_F(WaveSceneTest, ABuilderDelayOfDStartsTheJointAfterTwoDSeconds) {
  for (float d : {0.5f, 1.0f, 2.5f}) {
    SCOPED_TRACE(d);
    BuildProbe({}, Lone(12, d, 100));
    int steps = 0;
    while (Joint(12).value == 0 && steps < 1000) {
      Steps(1);
      ++steps;
    }
    EXPECT_NEAR(steps * kStep, 2 * d, 3 * kStep);
    engine.DestroyAll();
  }
}

TEST_F(WaveSceneTest, MinusOneWaitsForANeighbourWhileZeroAndBelowStartAtOnce) {
  BuildProbe({}, [](ProbeWave& w) {
    Lone(3, -1, 100)(w);
    for (int k : {10, 20, 25}) w.JointAt(k)->speed = 100;
    w.JointAt(10)->delay = 0;
    w.JointAt(10)->move = true;
    w.JointAt(20)->delay = -0.5f;
    w.JointAt(20)->move = true;
    w.JointAt(25)->delay = 0;  // not taking part in the step
  });
  Steps(200);
  EXPECT_EQ(Joint(3).value, 0);
  EXPECT_EQ(Joint(3).totalValue, 0);
  EXPECT_GT(Joint(10).totalValue, 0);
  EXPECT_GT(Joint(20).totalValue, 0);
  EXPECT_EQ(Joint(25).totalValue, 0);
}

TEST_F(WaveSceneTest, AStartedJointStartsBothWaitingNeighboursAtItsThreshold) {
  // Joint 15 at 100 units/s passes 50 after 0.5 s (13 working steps of 4).
  BuildProbe({.quantityLeft = 30, .quantityRight = 30}, [](ProbeWave& w) {
    w.SetNormalBreak(w.JointCount(), H);
    w.JointAt(15)->delay = 0;
    w.JointAt(15)->speed = 100;
  });
  Steps(23);  // 12 working steps: 48
  EXPECT_EQ(Joint(14).delay, -1);
  EXPECT_EQ(Joint(16).delay, -1);
  Steps(2);
  EXPECT_TRUE(Joint(15).linked);
  EXPECT_EQ(Joint(14).delay, 0);
  EXPECT_EQ(Joint(16).delay, 0);
  EXPECT_EQ(Joint(13).delay, -1);
  EXPECT_EQ(Joint(17).delay, -1);
}

TEST_F(WaveSceneTest, ALinkedJointHurriesTheNextAndStartsAMellowRunAtOnce) {
  BuildProbe({}, [](ProbeWave& w) {
    w.SetNormalBreak(w.JointCount(), H);
    w.JointAt(10)->delay = 0;
    w.JointAt(10)->speed = 200;
    w.JointAt(10)->linked = true;  // as if it had passed its threshold
    w.JointAt(11)->delay = 7;      // a far-off countdown
  });
  Steps(1);
  EXPECT_NEAR(Joint(11).delay, 0.5f - kStep, 1e-6f);  // capped, then counted in the same pass
  // A hollow joint past its threshold starts the mellow joint after its hollow neighbour.
  BuildProbe({}, [](ProbeWave& w) {
    w.SetNormalBreak(w.JointCount(), H);
    w.JointAt(10)->delay = 0;
    w.JointAt(10)->speed = 1300;  // 52: past 50 at the first step
    w.JointAt(12)->mode = M;
  });
  Steps(1);
  EXPECT_EQ(Joint(11).delay, 0);
  EXPECT_EQ(Joint(12).delay, 0);
  EXPECT_EQ(Joint(9).delay, 0);
  // Linked, with a mellow neighbour: that neighbour's countdown is dropped to 0.
  BuildProbe({}, [](ProbeWave& w) {
    w.SetNormalBreak(w.JointCount(), H);
    w.JointAt(10)->delay = 0;
    w.JointAt(10)->speed = 10;
    w.JointAt(10)->linked = true;
    w.JointAt(11)->mode = M;
    w.JointAt(11)->delay = 0.3f;
  });
  Steps(1);
  EXPECT_EQ(Joint(11).delay, 0);
}

TEST_F(WaveSceneTest, StageCodesOfHollowAndMellowJoints) {
  BuildProbe({}, [](ProbeWave& w) {
    Lone(10, 0, 100, H)(w);
    w.JointAt(12)->delay = 0;
    w.JointAt(12)->move = true;
    w.JointAt(12)->mode = M;
    w.JointAt(12)->speed = 100;
  });
  std::vector<float> hollowCodes, mellowCodes;
  for (int s = 0; s < 800 && (Joint(10).index < 5 || Joint(12).index < 5); ++s) {
    Steps(1);
    hollowCodes.push_back(Joint(10).totalValue);
    mellowCodes.push_back(Joint(12).totalValue);
  }
  EXPECT_EQ(Joint(10).totalValue, 500);
  EXPECT_EQ(Joint(12).totalValue, 1000);
  // The mellow code jumps from below 100 straight to 600 and never shows the hollow bands.
  for (size_t s = 1; s < mellowCodes.size(); ++s) {
    EXPECT_FALSE(mellowCodes[s] >= 100 && mellowCodes[s] < 600) << mellowCodes[s];
    if (mellowCodes[s] >= 600 && mellowCodes[s - 1] < 600) {
      EXPECT_LT(mellowCodes[s - 1], 100);
      EXPECT_EQ(mellowCodes[s], 600);
    }
    EXPECT_GE(hollowCodes[s], hollowCodes[s - 1]);
  }
  // A finished joint is left alone, its last stage at full weight.
  const WaveJoint finished = Joint(10);
  Steps(20);
  EXPECT_EQ(Joint(10).totalValue, finished.totalValue);
  EXPECT_EQ(Joint(10).index, 5);
  EXPECT_EQ(Segment(10)->bsWeight[2 * 4 + 1].value, 100);  // hollow kind 4, right-hand wave
  EXPECT_EQ(Segment(13)->bsWeight[2 * 8].value, 100);      // mellow kind 8
}

// ---------------------------------------------------------------- the breaking state

TEST_F(WaveSceneTest, WaveStateAveragesTwoJointsButKeepsAMellowCode) {
  // 30 segments, 29 joints, frozen so only the test sets their codes.
  BuildProbe({}, [](ProbeWave& w) {
    for (int k = 0; k < w.JointCount(); ++k) w.JointAt(k)->move = false;
  });
  struct Case {
    float t0, t1;
    int expected;
  };
  const std::vector<Case> cases = {
      {0, 0, 0},         {500, 0, 250},   {100, 101, 100},  // 100.5: halves to even
      {101, 102, 102},   {650, 300, 650}, {300, 650.4f, 650}, {700, 900, 800},
      {1000, 500, 1000}, {501, 600, 550}, {499.6f, 0, 250},  // 550.5 halves to even
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.t0) + " / " + std::to_string(c.t1));
    Joint(6).totalValue = c.t0;
    Joint(7).totalValue = c.t1;
    EXPECT_EQ(wp->GetWaveState(6 * kWidth), c.expected);
    EXPECT_EQ(wp->GetWaveState(-6 * kWidth - 1), c.expected);  // by distance, either side
  }
}

TEST_F(WaveSceneTest, WaveStateLooksUpTheNearestSegmentAndEndsInMinusOne) {
  BuildProbe({}, [](ProbeWave& w) {
    for (int k = 0; k < w.JointCount(); ++k) {
      w.JointAt(k)->move = false;
      w.JointAt(k)->totalValue = 10.0f * static_cast<float>(k);
    }
  });
  const int joints = 29;
  struct Case {
    float x;
    int expected;
  };
  const std::vector<Case> cases = {
      {0, 5},  // joints 0 and 1
      {2.4f, 5},
      {2.5f, 5},   // segment 0.5 halves to 0
      {7.5f, 25},  // 1.5 halves to 2
      {12.6f, 35},
      {(joints - 4) * kWidth, 255},
      {(joints - 3) * kWidth, -1},
      {(joints + 10) * kWidth, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(wp->GetWaveState(c.x), c.expected) << "x=" << c.x;
}

TEST_F(WaveSceneTest, WaveStateIsZeroBeforeTheBuild) {
  GameObject* host = GameObject::Create("Unbuilt");
  auto* w = host->AddComponent<WaveSnapper>();
  EXPECT_EQ(w->GetWaveState(0), 0);
  EXPECT_EQ(w->GetWaveState(100), 0);
}

TEST_F(WaveSceneTest, RidingPastTheDeadLineBreaksTheWaveBackFromItsEnd) {
  // 40 segments: 39 joints, deadLine 20; everything waits.
  BuildProbe({.quantityLeft = 40, .quantityRight = 40},
             [](ProbeWave& w) { w.SetNormalBreak(w.JointCount(), H); });
  ASSERT_EQ(wp->deadLine, 20);
  wp->GetWaveState(20 * kWidth);
  EXPECT_EQ(Joint(38).delay, -1);
  wp->GetWaveState(21 * kWidth);
  EXPECT_EQ(Joint(38).delay, 0);
  // The last joint peels back one joint per 50/r seconds (r = 60: 0.83 s).
  Steps(45);
  EXPECT_GT(Joint(38).value, 0);
  EXPECT_GT(Joint(37).value, 0);
  EXPECT_EQ(Joint(36).value, 0);
  Steps(42);
  EXPECT_GT(Joint(36).value, 0);
  EXPECT_EQ(Joint(20).value, 0);
}

// ---------------------------------------------------------------- weights and mirror mode

TEST_F(WaveSceneTest, MirrorModeLaysTheWaveTowardsMinusXAndSwapsTheEdgeShapes) {
  struct Case {
    int spotNo;
    bool mirror;
    bool runsLeft;
  };
  // Snapper breaks right and Teahupoo left; mirror mode flips both.
  const std::vector<Case> cases = {{0, false, false}, {0, true, true}, {1, false, true}, {1, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.spotNo) + (c.mirror ? " mirrored" : ""));
    Global::mirror = c.mirror;
    BuildProbe({.spotNo = c.spotNo}, [](ProbeWave& w) { Lone(0, 0, 100)(w); });
    EXPECT_EQ(wp->EffectiveDirectionLeft(), c.runsLeft);
    const float sign = c.runsLeft ? -1.0f : 1.0f;
    for (int n = 0; n < wp->quantity; ++n) {
      EXPECT_FLOAT_EQ(Segment(n)->transform().Position().x, sign * kWidth * static_cast<float>(n));
      EXPECT_EQ(Segment(n)->waveIndex, n);
    }
    Steps(1);
    // Joint 0 drives kind 0: the edge of segment 0 towards segment 1 and back.
    const int towardsNext = c.runsLeft ? 0 : 1;
    EXPECT_GT(Segment(0)->bsWeight[static_cast<size_t>(towardsNext)].value, 0);
    EXPECT_EQ(Segment(0)->bsWeight[static_cast<size_t>(1 - towardsNext)].value, 0);
    EXPECT_GT(Segment(1)->bsWeight[static_cast<size_t>(1 - towardsNext)].value, 0);
    EXPECT_EQ(Segment(1)->bsWeight[static_cast<size_t>(towardsNext)].value, 0);
    engine.DestroyAll();
  }
}

}  // namespace
}  // namespace kelpa::wave_test
