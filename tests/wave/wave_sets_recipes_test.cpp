// The recipes of the spot wave sets: every joint filled for every variant and direction, the
// logged sections, and Peniche's rule against peaks near the end of the wave.

#include <cstdio>
#include <set>
#include <utility>

#include "wave/wave_sets_fixture.h"

namespace kelpa::test {
namespace {

class WaveSetRecipes : public WaveSetTest {
 protected:
  // Builds a wave per seed and checks every joint is filled; returns the (variant, left) pairs met.
  template <class W>
  std::set<std::pair<int, bool>> FillOverSeeds(int spot, int variants, bool tMove, int joints, int seeds,
                                               const std::function<void(const W&)>& extra = {}) {
    std::set<std::pair<int, bool>> seen;
    for (int seed = 1; seed <= seeds && !HasFailure(); ++seed) {
      Random::Seed(static_cast<uint64_t>(seed));
      W* w = Build<W>({.spotNo = spot,
                       .quantityLeft = joints + 1,
                       .quantityRight = joints + 1,
                       .variants = variants,
                       .tMove = tMove});
      int variant = 0;
      if constexpr (requires { w->waveObjectNo; }) variant = w->waveObjectNo;
      SCOPED_TRACE("seed " + std::to_string(seed) + " variant " + std::to_string(variant) +
                   (w->directionLeft ? " left" : " right") + ", joints " + std::to_string(joints));
      EXPECT_EQ(static_cast<int>(w->waveJointArray.size()), joints);
      EXPECT_EQ(w->i, joints) << "the recipe's sections do not add up to the joints";
      int unfilled = 0;
      for (const WaveJoint& j : w->waveJointArray) unfilled += j.move ? 0 : 1;
      EXPECT_EQ(unfilled, 0);
      if (extra) extra(*w);
      seen.insert({variant, w->directionLeft});
      Clear();
    }
    return seen;
  }
};

TEST_F(WaveSetRecipes, PenicheFillsEveryJointAndLogsItsSections) {
  const std::set<std::string> recipes = {"build big left", "build big right", "BuildMedium", "BuildSmalls"};
  for (int joints : {85, 130}) {
    const auto seen =
        FillOverSeeds<WavePeniche>(Global::SPOT_PORTUGAL, 4, false, joints, 120, [&](const WavePeniche&) {
          int recipeLines = 0;
          for (const Log::Entry& e : Log::Captured()) recipeLines += recipes.count(e.text) ? 1 : 0;
          EXPECT_EQ(recipeLines, 1);
          const std::vector<int> ends = LoggedNumbers("endpos=");
          ASSERT_FALSE(ends.empty());
          EXPECT_EQ(ends.back(), joints);
        });
    EXPECT_EQ(seen.size(), 8u) << "every variant in both directions";
  }
}

TEST_F(WaveSetRecipes, TijucaFillsEveryJointAndLogsItsLeftHandPeaks) {
  // "<label> pos=<int> wid=<int> ofs=<int>" and nothing more.
  const auto isPeakLine = [](const std::string& text, const char* label) {
    int pos = 0, wid = 0, ofs = 0, used = 0;
    const std::string format = std::string(label) + " pos=%d wid=%d ofs=%d%n";
    return std::sscanf(text.c_str(), format.c_str(), &pos, &wid, &ofs, &used) == 3 &&
           used == static_cast<int>(text.size());
  };
  for (int joints : {44, 90}) {
    const auto seen =
        FillOverSeeds<WaveTijuca>(Global::SPOT_BRAZIL, 3, false, joints, 150, [&](const WaveTijuca& w) {
          int lines1 = 0, lines2 = 0;
          for (const Log::Entry& e : Log::Captured()) {
            lines1 += isPeakLine(e.text, "p1") ? 1 : 0;
            lines2 += isPeakLine(e.text, "p2") ? 1 : 0;
          }
          const bool logs = w.directionLeft && w.waveObjectNo != 2;
          EXPECT_EQ(lines1, logs ? 1 : 0);
          EXPECT_EQ(lines2, logs ? 1 : 0) << "the second line comes whether or not the second peak was drawn";
        });
    EXPECT_EQ(seen.size(), 6u);
  }
}

TEST_F(WaveSetRecipes, TeahupooFillsEveryJointAndPeelsWithoutPeaks) {
  for (int joints : {6, 60}) {
    std::set<float> paces;
    const auto seen = FillOverSeeds<WaveTeahupooNew>(
        Global::SPOT_TEAHUPOO, 2, true, joints, 60, [&](const WaveTeahupooNew& w) {
          // Only the six take-off joints are scheduled; everything else waits for the peel.
          for (size_t k = 0; k < w.waveJointArray.size(); ++k) {
            EXPECT_FLOAT_EQ(w.waveJointArray[k].delay, k < 6 ? 0.06f * static_cast<float>(k) : -1.0f)
                << "joint " << k;
          }
          // The take-off zone and the peel break at one pace of the wave's own, a little slower
          // than the spot's at most.
          const float pace = w.waveJointArray[0].speed / 80;
          EXPECT_GE(pace, 1 - WaveTeahupooNew::kPaceSpread - 1e-6f);
          EXPECT_LE(pace, 1 + 1e-6f);
          for (size_t k = 6; k < w.waveJointArray.size(); ++k) {
            EXPECT_FLOAT_EQ(w.waveJointArray[k].speed, w.waveSpeed[0]) << "joint " << k;
          }
          paces.insert(pace);
        });
    EXPECT_EQ(seen.size(), 2u) << "both variants; Teahupoo always breaks left";
    // Without a draw of its own every wave of a variant is the same wave.
    if (joints > 6) {
      EXPECT_GE(paces.size(), 30u) << "waves break at their own pace";
    }
  }
}

TEST_F(WaveSetRecipes, PipelineFillsEveryJointInBothDirections) {
  for (int joints : {38, 80}) {
    const auto seen = FillOverSeeds<WaveNewPipeline>(Global::SPOT_PIPELINE, 0, false, joints, 60);
    EXPECT_EQ(seen.size(), 2u);
  }
}

// Peniche's small recipe puts its peaks at L + 13 and L + 40, L being 50 or 75; a peak past
// (joints - 15) must leave its joint waiting for the break.
TEST_F(WaveSetRecipes, PenicheSkipsPeaksWithinTheLastFifteenJoints) {
  struct Case {
    int joints, length, peak;
    float offset;
    bool added;
  };
  const Case cases[] = {
      {102, 75, 88, 5, false}, {103, 75, 88, 5, true}, {104, 50, 90, 10, false},
      {105, 50, 90, 10, true}, {104, 50, 63, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("joints " + std::to_string(c.joints) + " peak " + std::to_string(c.peak));
    bool found = false;
    for (int seed = 1; seed <= 400 && !found; ++seed) {
      Random::Seed(static_cast<uint64_t>(seed));
      WavePeniche* w = Build<WavePeniche>({.spotNo = Global::SPOT_PORTUGAL,
                                           .quantityLeft = c.joints + 1,
                                           .quantityRight = c.joints + 1,
                                           .variants = 4});
      const std::vector<int> ends = LoggedNumbers("endpos=");
      // Variant 0 always takes the small recipe's first branch: ten starting joints, then L.
      if (w->waveObjectNo == 0 && !ends.empty() && ends.front() == 10 + c.length) {
        found = true;
        const WaveJoint& peak = w->waveJointArray[static_cast<size_t>(c.peak)];
        EXPECT_EQ(peak.delay, c.added ? static_cast<float>(c.peak) - c.offset : -1.0f);
      }
      Clear();
    }
    EXPECT_TRUE(found) << "no seed gave that wave";
  }
}

}  // namespace
}  // namespace kelpa::test
