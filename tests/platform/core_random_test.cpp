// The seeded generator: bounds and replays.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/random.h"

namespace kelpa {
namespace {

// Enough draws that missing one of at most eight values is practically impossible; the fixed seed
// also makes each run repeat the same draws.
constexpr int kDraws = 20000;

TEST(CoreRandom, IntegerRangesHitEveryValueAndOnlyThose) {
  struct Case {
    int lo, hi;
    bool exclusive;
    std::set<int> values;
  };
  // The exclusive form leaves out hi, so 0..4 yields 0 to 3. With equal bounds nothing would be
  // left, and it returns lo instead.
  const Case cases[] = {
      {0, 7, false, {0, 1, 2, 3, 4, 5, 6, 7}},
      {-3, 2, false, {-3, -2, -1, 0, 1, 2}},
      {5, 5, false, {5}},
      {0, 4, true, {0, 1, 2, 3}},
      {-2, 1, true, {-2, -1, 0}},
      {3, 3, true, {3}},
  };
  Random::Seed(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi << (c.exclusive ? " exclusive" : ""));
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i)
      seen.insert(c.exclusive ? Random::RangeExclusive(c.lo, c.hi) : Random::Range(c.lo, c.hi));
    EXPECT_EQ(seen, c.values);
  }
}

TEST(CoreRandom, FloatDrawsStayInTheirRange) {
  Random::Seed(11);
  for (int i = 0; i < kDraws; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    const float r = Random::Range(-2.5f, 4.0f);
    ASSERT_GE(r, -2.5f);
    // Value() must stay below 1, while a float range may return its upper bound.
    ASSERT_LE(r, 4.0f);
  }
}

// Mixes the three kinds of draw in a fixed order, so a replay must match across all of them.
std::vector<double> Draws() {
  std::vector<double> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(Random::Range(0, 1000));
    out.push_back(Random::Value());
    out.push_back(Random::Range(-1.0f, 1.0f));
  }
  return out;
}

TEST(CoreRandom, SameSeedReplaysTheSameSequence) {
  Random::Seed(42);
  EXPECT_EQ(Random::CurrentSeed(), 42u);
  const std::vector<double> first = Draws();
  Random::Seed(42);
  EXPECT_EQ(Draws(), first);
  Random::Seed(43);
  EXPECT_NE(Draws(), first);
}

}  // namespace
}  // namespace kelpa
