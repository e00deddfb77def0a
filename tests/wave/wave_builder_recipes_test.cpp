// The five single-kind spots' recipes: every joint filled in the sections each spot is made of,
// the odds that depend on the round or the player's progress, and the push rules.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "wave_point_fixture.h"

namespace kelpa::wave_test {
namespace {

constexpr int H = WavePoint::WAVETYPE_HOLLOW;
constexpr int M = WavePoint::WAVETYPE_MELLOW;
// All ten rates differ, so a joint's speed shows which slot it was taken from. Recipes may change
// their own copy of this list, which is why tests compare against the constant.
const std::vector<float> kRates = {61, 101, 91, 81, 71, 66, 56, 46, 36, 26};

using AddBuilder = WaveBuilder* (*)(GameObject*);
template <class W>
WaveBuilder* Add(GameObject* o) {
  // AddComponent<W> returns a W*; the conversion to WaveBuilder* gives every spot the same
  // function type, so tables can hold them as AddBuilder.
  return o->AddComponent<W>();
}

// Recipes run on a bare joint array: no scene, no segments.
class RecipeTest : public WaveSceneTest {
 protected:
  WaveBuilder* Make(AddBuilder add) { return add(GameObject::Create("WavePoint")); }
  // Starts a wave from scratch on a builder that may have run before. Seeding first makes a wave
  // repeatable from its seed. The fill position, the joints and the rates must all be reset,
  // because BuildWave changes them. Global::roundNo and Prefs are left alone, so a test that
  // depends on them sets them itself.
  static void Rebuild(WaveBuilder& w, int joints, bool left, uint64_t seed) {
    Random::Seed(seed);
    w.i = 0;
    w.directionLeft = left;
    w.waveJointArray.assign(static_cast<size_t>(joints), WaveJoint{});
    w.waveSpeed = kRates;
    w.BuildWave();
  }
};

struct Recipe {
  const char* name;
  AddBuilder add;
  bool left;
  // The fixed runs must fit in this many joints. For Jbay 38 + 5 + 10 + 5 = 58, so at the minimum
  // its closing run is empty.
  int minJoints;
  int starts;                             // joints that start at once, at the front
  float startSpeed;                       // their rate
  // A run of length -1 has to come last, since the lookup stops there for every remaining joint.
  std::vector<std::pair<int, int>> runs;  // (length, mode) from the first joint on; -1: the rest
};

const std::vector<Recipe>& Recipes() {
  // Trestles and Pipeline appear twice because their recipes differ by direction. PipelineLeft is
  // the one row whose take-off rate is not taken from kRates.
  static const std::vector<Recipe> r = {
      {"Snapper", Add<WaveSnapper>, false, 91, 4, kRates[0], {{54, H}, {10, M}, {-1, H}}},
      {"Teahupoo", Add<WaveTeahupoo>, true, 46, 5, kRates[0], {{-1, H}}},
      {"Jbay", Add<WaveJbay>, false, 58, 3, kRates[0], {{38, H}, {5, M}, {10, H}, {5, M}, {-1, H}}},
      {"TrestlesLeft", Add<WaveTrestles>, true, 51, 4, kRates[0], {{-1, H}}},
      {"TrestlesRight",
       Add<WaveTrestles>,
       false,
       71,
       3,
       kRates[0],
       {{13, H}, {20, M}, {5, H}, {10, M}, {5, H}, {10, M}, {-1, H}}},
      {"PipelineLeft", Add<WavePipeline>, true, 38, 6, 100, {{-1, H}}},
      {"PipelineRight", Add<WavePipeline>, false, 28, 8, kRates[0], {{-1, H}}},
  };
  return r;
}

// Walks the runs, keeping in start the first joint of the current one. For Snapper, joint 53 is in
// the first run (53 < 54), joint 54 in the second (54 < 54 + 10), and joint 64 falls through to
// the open run.
int ExpectedMode(const Recipe& r, int k) {
  int start = 0;
  for (const auto& [length, mode] : r.runs) {
    if (length < 0 || k < start + length) return mode;
    start += length;
  }
  return -1;
}

TEST_F(RecipeTest, EveryJointIsFilledInTheSpotsSections) {
  for (const Recipe& r : Recipes()) {
    WaveBuilder* w = Make(r.add);
    // The second size adds 37 joints, which must all land in the open last run and leave the
    // earlier sections where they were.
    for (int joints : {r.minJoints, r.minJoints + 37}) {
      for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(std::string(r.name) + " joints=" + std::to_string(joints) +
                     " seed=" + std::to_string(seed));
        Rebuild(*w, joints, r.left, seed);
        // The fill position must stop exactly at the array's end: a smaller value means unfilled
        // joints.
        ASSERT_EQ(w->i, joints);
        for (int k = 0; k < joints; ++k) {
          const WaveJoint& j = w->waveJointArray[static_cast<size_t>(k)];
          ASSERT_TRUE(j.move) << "joint " << k;
          ASSERT_EQ(j.mode, ExpectedMode(r, k)) << "joint " << k;
          // Past the take-off the rate comes from slot mode * 5. With ten rates only modes 0 and 1
          // stay inside the list.
          const float speed = k < r.starts ? r.startSpeed : kRates[static_cast<size_t>(j.mode * 5)];
          ASSERT_EQ(j.speed, speed) << "joint " << k;
        }
        // Past the take-off only the peaks (at most five, five joints each) schedule joints.
        int waiting = 0;
        // A delay of -1 means the joint has no time of its own and waits for a neighbour to start
        // it.
        for (const WaveJoint& j : w->waveJointArray) waiting += j.delay == -1 ? 1 : 0;
        EXPECT_LE(joints - r.starts - waiting, 15);
      }
    }
  }
}

TEST_F(RecipeTest, JeffreysBaySectionsEarlyMoreOftenInLaterRounds) {
  WaveBuilder* w = Make(Add<WaveJbay>);
  // Early-sectioning peaks start within seconds around joints 25..34; the forgiving ones wait 20 s or more
  // there.
  auto sectionsEarly = [&] {
    for (int k = 24; k <= 56; ++k) {
      // The -1 test is needed because a waiting joint would otherwise pass as earlier than 15 s.
      const float d = w->waveJointArray[static_cast<size_t>(k)].delay;
      if (d != -1 && d < 15) return true;
    }
    return false;
  };
  constexpr int kWaves = 2000;
  for (int round = 0; round <= 3; ++round) {
    Global::roundNo = round;
    int early = 0;
    for (int s = 0; s < kWaves; ++s) {
      // Each round replays the same 2000 seeds, so only roundNo can change the share. At one half
      // the standard deviation is about 0.011, which puts the 0.035 tolerance near three of them.
      Rebuild(*w, 63, false, 1000 + static_cast<uint64_t>(s));
      early += sectionsEarly() ? 1 : 0;
    }
    // c = R(0..7) not above the round: one in eight in the round of 16, half in the final.
    EXPECT_NEAR(static_cast<double>(early) / kWaves, (round + 1) / 8.0, 0.035) << "round " << round;
  }
}

TEST_F(RecipeTest, PipelineLeftSecondPeakOddsByRoundAndFirstPeakAlwaysAt26) {
  WaveBuilder* w = Make(Add<WavePipeline>);
  // "first peak: pos=P width=W ofs=O" with w = R(-2..1), p and o = R(-1..0).
  auto firstLineOk = [](const std::string& line) {
    int p = 9, w = 9, o = 9, end = 0;
    // %n stores the number of characters read and is not counted in sscanf's result. Comparing it
    // with the line's length rejects trailing text.
    const int n = std::sscanf(line.c_str(), "first peak: pos=%d width=%d ofs=%d%n", &p, &w, &o, &end);
    return n == 3 && end == static_cast<int>(line.size()) && p >= -1 && p <= 0 && w >= -2 && w <= 1 &&
           o >= -1 && o <= 0;
  };
  constexpr int kWaves = 1500;
  for (int round = 0; round <= 3; ++round) {
    Global::roundNo = round;
    int second = 0;
    for (int s = 0; s < kWaves; ++s) {
      // Emptied for each wave, so that entry 0 is this wave's first peak and the size check counts
      // this wave alone.
      Log::ClearCaptured();
      Rebuild(*w, 40, true, 5000 + static_cast<uint64_t>(s));
      auto delay = [&](int k) { return w->waveJointArray[static_cast<size_t>(k)].delay; };
      auto threshold = [&](int k) { return w->waveJointArray[static_cast<size_t>(k)].nextThreshold; };
      const float d = delay(26);
      ASSERT_TRUE(d == 6.0f || d == 6.5f) << d;
      // The neighbours are timed relative to the peak joint. With d = 6, joints 24, 25, 27 and 28
      // start at 4.5, 5.25, 5.5 and 6.5 s, so the break begins on the low side.
      ASSERT_FLOAT_EQ(delay(27), d - 0.5f);
      ASSERT_FLOAT_EQ(delay(25), d - 0.75f);
      ASSERT_FLOAT_EQ(delay(28), d + 0.5f);
      ASSERT_FLOAT_EQ(delay(24), d - 1.5f);
      // A time on joint 35 is the sign of a second peak, and it must come with exactly one more
      // log line.
      ASSERT_EQ(Log::Captured().size(), 1u + (delay(35) != -1 ? 1 : 0));
      ASSERT_TRUE(firstLineOk(Log::Captured()[0].text)) << Log::Captured()[0].text;
      const bool added = delay(35) != -1;
      if (added) {
        ASSERT_TRUE(delay(35) == 9.0f || std::fabs(delay(35) - 9.3f) < 1e-4f) << delay(35);
        ASSERT_TRUE(Log::Captured()[1].text == "second peak: ofs=0" ||
                    Log::Captured()[1].text == "second peak: ofs=-1");
      }
      // Lowered thresholds count from the start of the wave.
      const int lowered = added ? 8 : 6;
      ASSERT_EQ(threshold(0), 50);
      for (int k = 1; k <= lowered; ++k) ASSERT_EQ(threshold(k), 40) << k;
      ASSERT_EQ(threshold(lowered + 1), 50);
      second += added ? 1 : 0;
    }
    // The odds fall from 0.8 in round 0 to 0.2 in round 3.
    EXPECT_NEAR(static_cast<double>(second) / kWaves, (4 - round) / 5.0, 0.04) << "round " << round;
  }
}

TEST_F(RecipeTest, PipelineRightLowersTheFirstTenThresholdsAndRaisesTheSecondRate) {
  WaveBuilder* w = Make(Add<WavePipeline>);
  int lowest = 1000, highest = -1000;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    Rebuild(*w, 30, false, seed);
    for (int k = 1; k <= 10; ++k) ASSERT_EQ(w->waveJointArray[static_cast<size_t>(k)].nextThreshold, 40);
    ASSERT_EQ(w->waveJointArray[11].nextThreshold, 50);
    // This is the raise of a single wave only because Rebuild restores the rates; otherwise the
    // raises would add up over the seeds.
    const int added = static_cast<int>(w->waveSpeed[1] - kRates[1]);
    lowest = std::min(lowest, added);
    highest = std::max(highest, added);
  }
  // Both ends must turn up within the 200 seeds, so a narrower range fails as well as a wider one.
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 10);
}

TEST_F(RecipeTest, SnapperSecondRateIs105ForHalfTheWavesOnceNotARookie) {
  WaveBuilder* w = Make(Add<WaveSnapper>);
  for (int notRookie : {0, 1}) {
    Prefs::SetInt("NotRookie", notRookie);
    int fast = 0;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
      // Rebuild puts 101 back in slot 1, so a 105 found there was set by this wave's recipe.
      Rebuild(*w, 95, false, seed);
      fast += w->waveSpeed[1] == 105 ? 1 : 0;
    }
    if (notRookie) {
      EXPECT_NEAR(fast / 400.0, 0.5, 0.1);
    } else {
      EXPECT_EQ(fast, 0);
    }
  }
}

TEST_F(RecipeTest, TeahupooLogsHowManyJointsItFilled) {
  WaveBuilder* w = Make(Add<WaveTeahupoo>);
  Rebuild(*w, 52, true, 7);
  EXPECT_EQ(Log::Count("i=52"), 1);
}

TEST_F(RecipeTest, EachSpotPushesOnlyBelowItsMargin) {
  const std::vector<std::pair<AddBuilder, float>> cases = {{Add<WaveSnapper>, 0.8f},
                                                           {Add<WaveTeahupoo>, 0.5f},
                                                           {Add<WaveJbay>, 0.5f},
                                                           {Add<WaveTrestles>, 0.5f},
                                                           {Add<WavePipeline>, 0.7f}};
  Surfer* surfer = GameObject::Create("Surfer")->AddComponent<Surfer>();
  surfer->waveHeightMin = 1.5f;
  for (const auto& [add, margin] : cases) {
    SCOPED_TRACE(margin);
    WaveBuilder* w = Make(add);
    // No scene start runs here to find the rider, so the test links it by hand before
    // AddWaveForce.
    w->pf = surfer;
    surfer->pushes = 0;
    // The two heights lie 0.01 either side of waveHeightMin plus the margin: for Snapper 2.29
    // pushes and 2.31 does not. The exact limit is left untested.
    surfer->surferPos.y = 1.5f + margin - 0.01f;
    w->AddWaveForce();
    EXPECT_EQ(surfer->pushes, 1);
    surfer->surferPos.y = 1.5f + margin + 0.01f;
    w->AddWaveForce();
    EXPECT_EQ(surfer->pushes, 1);
  }
}

// ---------------------------------------------------------------- peaks

TEST_F(RecipeTest, PeaksRescheduleTheirJoints) {
  struct Case {
    const char* name;
    std::function<void(ProbeWave&)> build;
    std::vector<std::pair<int, float>> delays;
    std::vector<int> lowered;  // joints whose threshold is 40
  };
  // The peak joint's delay is its position minus the third argument: 6 - 7 = -1 for the first
  // case, 26 - 19.5 = 6.5 for B.
  const std::vector<Case> cases = {
      // Offset = position + 1: the peak joint waits, its neighbours start at once.
      {"A offset past the position",
       [](ProbeWave& w) { w.SetPeakA(6, 2, 7, -1, -1); },
       {{5, -0.5f}, {6, -1}, {7, -0.5f}},
       {}},
      // A peak on a starting joint reschedules it (Teahupoo's first peak at joint 5).
      {"A over the take-off",
       [](ProbeWave& w) {
         // Joints 0 to 4 start at 0 s. The peak at 5 moves joint 4 to 2.5 s, while joint 3 is out
         // of its reach and keeps 0.
         for (int n = 0; n < 5; ++n) w.StartJoint(60);
         w.SetNormalBreak(35, H);
         w.SetPeakA(5, 2, 3, -1, -1);
       },
       {{3, 0}, {4, 2.5f}, {5, 2}, {6, 2.5f}, {7, -1}},
       {}},
      {"B",
       [](ProbeWave& w) { w.SetPeakB(26, 6, 19.5f, -1, -1); },
       {{23, -1}, {24, 5}, {25, 5.75f}, {26, 6.5f}, {27, 6}, {28, 7}, {29, -1}},
       {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* w = GameObject::Create("Probe")->AddComponent<ProbeWave>();
    w->waveJointArray.assign(40, WaveJoint{});
    w->waveSpeed = kRates;
    c.build(*w);
    for (const auto& [k, d] : c.delays) EXPECT_FLOAT_EQ(w->JointAt(k)->delay, d) << "joint " << k;
    // Thresholds are checked on all 40 joints, so one lowered by mistake is caught; delays are
    // checked only where listed.
    for (int k = 0; k < 40; ++k) {
      const bool low = std::find(c.lowered.begin(), c.lowered.end(), k) != c.lowered.end();
      EXPECT_EQ(w->JointAt(k)->nextThreshold, low ? 40 : 50) << "joint " << k;
    }
  }
}

TEST_F(RecipeTest, PeakModesSetTheEndsAndTheJointsBetween) {
  auto* w = GameObject::Create("Probe")->AddComponent<ProbeWave>();
  w->waveJointArray.assign(40, WaveJoint{});
  w->SetPeakA(20, 3, 10, M, -1);
  // With width 3 the ends are 20 - 3 and 20 + 3; joints 16 and 24 show that nothing outside them
  // changes.
  for (int k = 16; k <= 24; ++k) EXPECT_EQ(w->JointAt(k)->mode, (k == 17 || k == 23) ? M : H) << k;
  w->waveJointArray.assign(40, WaveJoint{});
  w->SetPeakB(20, 3, 10, -1, M);  // no end mode: the ends stay as they were
  for (int k = 16; k <= 24; ++k) EXPECT_EQ(w->JointAt(k)->mode, (k >= 18 && k <= 22) ? M : H) << k;
  // A peak named past the end of the array touches nothing that is not there.
  w->SetPeakB(39, 2, 0, M, M);
  // 39 - 0 = 39: the last joint is still scheduled although its upper neighbours do not exist.
  EXPECT_EQ(w->JointAt(39)->delay, 39);
}

TEST_F(WaveSceneTest, APeakJointAtMinusOneWaitsWhileItsNeighboursStart) {
  BuildProbe({.quantityLeft = 20, .quantityRight = 20}, [](ProbeWave& w) {
    // Twenty segments have 19 joints between them, so this fills the whole array before the peak
    // is laid over it.
    w.SetNormalBreak(19, H);
    w.SetPeakA(8, 2, 9, -1, -1);  // joint 8 at -1, joints 7 and 9 at -0.5
  });
  Steps(1);
  EXPECT_GT(Joint(7).value, 0);
  EXPECT_GT(Joint(9).value, 0);
  EXPECT_EQ(Joint(8).value, 0);
  EXPECT_EQ(Joint(8).delay, -1);
  // Joint 7 passes 50 at 60 units per second after 50/60 s and starts its waiting neighbours.
  Steps(42);
  // 43 steps of 0.02 s make 0.86 s, just past the 0.83 s needed. The delay turning from -1 to 0
  // shows that joint 8 was started by its neighbour.
  EXPECT_EQ(Joint(8).delay, 0);
  EXPECT_GT(Joint(8).value, 0);
  EXPECT_GT(Joint(6).value, 0);
}

}  // namespace
}  // namespace kelpa::wave_test
