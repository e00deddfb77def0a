// The joint step of the wave sets: Peniche's own rates and neighbour rule, and Barra's break
// under an aerial.

#include <cmath>

#include "wave/wave_sets_fixture.h"

namespace kelpa::test {
namespace {

constexpr float kStep = 0.02f;  // the fixed step

class WaveSetStep : public WaveSetTest {
 protected:
  // Every joint asleep, so only the joints a case sets up take part.
  static void Silence(WavePoint& w) {
    for (WaveJoint& j : w.waveJointArray) j = WaveJoint{};
    w.counter = 0;
  }
  static WaveJoint Moving(float value, float speed) {
    WaveJoint j;
    j.delay = 0;
    j.move = true;
    j.value = value;
    j.speed = speed;
    j.nextThreshold = 100;  // keeps the usual start of neighbours out of the way
    return j;
  }
  static WaveJoint Scheduled(float delay) {
    WaveJoint j;
    j.delay = delay;
    j.move = true;
    return j;
  }
};

TEST_F(WaveSetStep, PenicheJointPastHalfWayStartsItsScheduledNeighbours) {
  struct Case {
    const char* name;
    int joint;
    float previous, next;  // neighbours' delays; NAN: no such neighbour
    bool rule;             // the neighbours with a countdown are started
  };
  constexpr int kJoints = 85;
  const Case cases[] = {
      {"middle joint, scheduled neighbours", 10, 5, 5, true},
      {"middle joint, waiting neighbours stay waiting", 10, -1, -1, true},
      {"first joint", 0, NAN, 5, false},
      {"last joint", kJoints - 1, 5, NAN, false},
  };
  Random::Seed(11);
  WavePeniche* peniche = Build<WavePeniche>({.spotNo = Global::SPOT_PORTUGAL,
                                             .quantityLeft = kJoints + 1,
                                             .quantityRight = kJoints + 1,
                                             .variants = 4});
  WavePeniche& w = *peniche;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Silence(w);
    const auto k = static_cast<size_t>(c.joint);
    w.waveJointArray[k] = Moving(45, 100);  // 4 units a working step: 49, then 53
    if (!std::isnan(c.previous)) w.waveJointArray[k - 1] = Scheduled(c.previous);
    if (!std::isnan(c.next)) w.waveJointArray[k + 1] = Scheduled(c.next);

    w.MyFixedUpdate();
    ASSERT_FLOAT_EQ(w.waveJointArray[k].value, 49);
    // Nothing happens below half way.
    if (!std::isnan(c.previous)) {
      EXPECT_NE(w.waveJointArray[k - 1].delay, 0);
    }
    if (!std::isnan(c.next)) {
      EXPECT_NE(w.waveJointArray[k + 1].delay, 0);
    }

    w.MyFixedUpdate();  // the wave's off step
    w.MyFixedUpdate();
    ASSERT_FLOAT_EQ(w.waveJointArray[k].value, 53);
    const auto expected = [&](float before) {
      if (before == -1) return -1.0f;
      return c.rule ? 0.0f : before - 2 * kStep;
    };
    if (!std::isnan(c.previous)) {
      EXPECT_NEAR(w.waveJointArray[k - 1].delay, expected(c.previous), 1e-5f) << "previous";
    }
    if (!std::isnan(c.next)) {
      EXPECT_NEAR(w.waveJointArray[k + 1].delay, expected(c.next), 1e-5f) << "next";
    }
  }

  // The other wave sets leave a scheduled neighbour to its countdown.
  Clear();
  Random::Seed(11);
  WaveTijuca* tijuca = Build<WaveTijuca>(
      {.spotNo = Global::SPOT_BRAZIL, .quantityLeft = 45, .quantityRight = 45, .variants = 3});
  Silence(*tijuca);
  tijuca->waveJointArray[10] = Moving(45, 100);
  tijuca->waveJointArray[9] = Scheduled(5);
  for (int n = 0; n < 3; ++n) tijuca->MyFixedUpdate();
  EXPECT_NEAR(tijuca->waveJointArray[9].delay, 5 - 2 * kStep, 1e-5f);
}

// Peniche's joints all rise at their own rate; elsewhere the first five rise at 70 - 5k.
TEST_F(WaveSetStep, PenicheFirstFiveJointsRiseAtTheirOwnRate) {
  Random::Seed(2);
  WavePeniche* peniche = Build<WavePeniche>(
      {.spotNo = Global::SPOT_PORTUGAL, .quantityLeft = 86, .quantityRight = 86, .variants = 4});
  Silence(*peniche);
  for (size_t k : {0u, 2u, 7u}) peniche->waveJointArray[k] = Moving(0, 10);
  peniche->MyFixedUpdate();
  for (size_t k : {0u, 2u, 7u})
    EXPECT_FLOAT_EQ(peniche->waveJointArray[k].value, 2 * 10 * kStep) << "joint " << k;
  Clear();

  Random::Seed(2);
  WaveTijuca* tijuca = Build<WaveTijuca>(
      {.spotNo = Global::SPOT_BRAZIL, .quantityLeft = 45, .quantityRight = 45, .variants = 3});
  Silence(*tijuca);
  for (size_t k : {0u, 2u, 7u}) tijuca->waveJointArray[k] = Moving(0, 10);
  tijuca->MyFixedUpdate();
  EXPECT_FLOAT_EQ(tijuca->waveJointArray[0].value, 2 * 70 * kStep);
  EXPECT_FLOAT_EQ(tijuca->waveJointArray[2].value, 2 * 60 * kStep);
  EXPECT_FLOAT_EQ(tijuca->waveJointArray[7].value, 2 * 10 * kStep);
}

// An aerial over segment k breaks joints k and k+1 at once, far ahead of anything breaking.
TEST_F(WaveSetStep, BarraAerialBreaksTheWaveUnderTheSurfer) {
  bool sides[2] = {false, false};
  for (int seed = 1; seed <= 12 && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random::Seed(static_cast<uint64_t>(seed));
    WaveTijuca* w = Build<WaveTijuca>(
        {.spotNo = Global::SPOT_BRAZIL, .quantityLeft = 45, .quantityRight = 45, .variants = 3});
    // A segment at least as wide as normal, well past the peaks of every recipe.
    int k = 32;
    while (w->waveMoveList[static_cast<size_t>(k)]->gameObject()->transform.localScale.x < 1) ++k;
    ASSERT_LT(k, 43);
    const float surferX = w->waveMoveList[static_cast<size_t>(k)]->gameObject()->transform.Position().x;
    sides[surferX < 0 ? 0 : 1] = true;

    w->BeginBreak(surferX);
    const WaveJoint& under = w->waveJointArray[static_cast<size_t>(k)];
    const WaveJoint& beyond = w->waveJointArray[static_cast<size_t>(k + 1)];
    EXPECT_EQ(under.delay, 0);
    EXPECT_EQ(under.speed, 200);
    EXPECT_EQ(beyond.delay, 0);
    EXPECT_EQ(beyond.speed, 100);
    EXPECT_TRUE(under.move && beyond.move);

    for (int n = 0; n < 10; ++n) w->MyFixedUpdate();
    EXPECT_NEAR(under.totalValue, 5 * 2 * 200 * kStep, 1e-3f);
    EXPECT_NEAR(beyond.totalValue, 5 * 2 * 100 * kStep, 1e-3f);
    for (int j = 26; j < k; ++j)
      EXPECT_EQ(w->waveJointArray[static_cast<size_t>(j)].totalValue, 0) << "joint " << j;
    Clear();
  }
  EXPECT_TRUE(sides[0] && sides[1]) << "waves running to -X and to +X";
}

}  // namespace
}  // namespace kelpa::test
