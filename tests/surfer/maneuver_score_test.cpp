// The maneuvers' scoring formulas without a scene: the cutback and its time window, the rip's
// wave-state points and boost, the best rips kept, the tube visit and the aerial.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "game_test_env.h"
#include "surfer/player_physic.h"

namespace kelpa {
namespace {

using PP = PlayerPhysic;

TEST(CutbackScore, ScoresOnlyBetweenOneAndThreeSecondsOnABreakingWave) {
  struct Case {
    int waveState;
    float time;
    bool scores;
  };
  for (const Case c :
       {Case{100, 1.0f, false}, Case{100, 1.02f, true}, Case{100, 2.98f, true}, Case{100, 3.0f, false},
        Case{79, 2.0f, false}, Case{80, 2.0f, true}, Case{650, 2.0f, true}}) {
    EXPECT_EQ(PP::CutbackScores(c.waveState, c.time), c.scores) << c.waveState << " at " << c.time << " s";
  }
}

TEST(CutbackScore, HeightQuicknessAndWaveState) {
  struct Case {
    float start, drop, y, time;
    int waveState;
    float score;
  };
  // 2 * (start - drop + y) + 10 * (3 - time) + 0.07 * min(w, 200), w less 500 on mellow sections.
  for (const Case c : {Case{2, 1, 1.5f, 2, 100, 5 + 10 + 7}, Case{2, 1, 1.5f, 2, 300, 5 + 10 + 14},
                       Case{2, 1, 1.5f, 2, 600, 5 + 10 + 7}, Case{1, 0.5f, 0.5f, 1.5f, 80, 2 + 15 + 5.6f}}) {
    EXPECT_NEAR(PP::CutbackTempScore(c.start, c.drop, c.y, c.time, c.waveState), c.score, 1e-4f)
        << "wave state " << c.waveState;
  }
}

TEST(RipScore, WaveStatePointsByDepthAndTube) {
  struct Case {
    int waveState;
    bool inTube;
    int points;
  };
  for (const Case c :
       {Case{100, false, 150}, Case{100, true, 200}, Case{250, true, 280}, Case{229, false, 279},
        Case{600, false, 100}, Case{700, false, 200}, Case{701, false, 30}}) {
    EXPECT_EQ(PP::RipWaveStatePoints(c.waveState, c.inTube), c.points) << c.waveState << " tube " << c.inTube;
  }
}

TEST(RipScore, BigRipsAreBoostedAboveTwentyFive) {
  EXPECT_FLOAT_EQ(PP::RipBoost(30), 55);
  EXPECT_FLOAT_EQ(PP::RipBoost(25), 25);
  EXPECT_FLOAT_EQ(PP::RipBoost(10), 10);
}

// A rip that armed is worth well over 1 point, so the soft ones (up to 12) are the curving top turns.
TEST(RipScore, SoftRipsAreCurvingTopTurnsTheRestOffTheLipsOrReentries) {
  struct Case {
    float p;
    bool against;
    int kind;
  };
  for (const Case c : {Case{4.5f, false, PP::VARIETY_CURVINGTOPTURN},
                       Case{12, true, PP::VARIETY_CURVINGTOPTURN}, Case{12.5f, false, PP::VARIETY_OFFTHELIP},
                       Case{12.5f, true, PP::VARIETY_REENTRY}, Case{55, false, PP::VARIETY_OFFTHELIP}}) {
    EXPECT_EQ(PP::RipKind(c.p, c.against), c.kind) << c.p << " against " << c.against;
  }
}

// The kind for variety looks the same on a wave and on its mirror: only the basic air along the wave
// is a plain aerial.
TEST(AirScore, AlleyOopsAreTheSameOnAWaveAndItsMirror) {
  struct Case {
    int right;  // the air on a right-running wave
    int left;   // its mirror on a left-running one
    int kind;
  };
  for (const Case c : {Case{PP::AIRSTATE_BASIC_FS, PP::AIRSTATE_BASIC_BS, PP::VARIETY_AERIAL},
                       Case{PP::AIRSTATE_BASIC_BS, PP::AIRSTATE_BASIC_FS, PP::VARIETY_ALLEYOOP},
                       Case{PP::AIRSTATE_ALLEY_FS, PP::AIRSTATE_ALLEY_BS, PP::VARIETY_ALLEYOOP},
                       Case{PP::AIRSTATE_ALLEY_BS, PP::AIRSTATE_ALLEY_FS, PP::VARIETY_ALLEYOOP},
                       Case{PP::AIRSTATE_SUPERMAN, PP::AIRSTATE_SUPERMAN, PP::VARIETY_ALLEYOOP}}) {
    EXPECT_EQ(PP::AirVariety(c.right, false), c.kind) << "right-running, air " << c.right;
    EXPECT_EQ(PP::AirVariety(c.left, true), c.kind) << "left-running, air " << c.left;
  }
}

TEST(RipScore, BestThreeRipsStayLargestFirst) {
  struct Case {
    std::array<int, 3> before;
    int score;
    std::array<int, 3> after;
  };
  // An equal score does not displace the one it equals: it goes in below it.
  for (const Case& c : {Case{{80, 70, 50}, 49, {80, 70, 50}}, Case{{80, 70, 50}, 60, {80, 70, 60}},
                        Case{{80, 70, 50}, 75, {80, 75, 70}}, Case{{80, 70, 50}, 90, {90, 80, 70}},
                        Case{{80, 70, 50}, 80, {80, 80, 70}}, Case{{80, 70, 50}, 50, {80, 70, 50}},
                        Case{{0, 0, 0}, 50, {50, 0, 0}}}) {
    PlayerPhysic pp;
    pp.best3rip = c.before;
    pp.SetBestRipScore(c.score);
    EXPECT_EQ(pp.best3rip, c.after) << "inserting " << c.score;
  }
}

TEST(TubeScore, VisitScoresByTimeAndDepth) {
  struct Case {
    float time;
    int depth;
    float mag;
    int points;
    bool variety;
  };
  test::LogCapture quiet{test::LogCapture::kQuiet};
  // Long: (t - 1.5)^2 + 0.5 * (depth - 175), depth less 500 on mellow sections; short: 5 a second.
  for (const Case c :
       {Case{2.5f, 450, 1, 138, true}, Case{2.5f, 950, 1, 138, true}, Case{2.5f, 450, 2, 277, true},
        Case{1, 450, 1, 5, false}, Case{0.3f, 450, 1, 0, false}, Case{2, 450, 1, 10, false}}) {
    PlayerPhysic pp;
    pp.myScore = 100;
    pp.tubeTime = c.time;
    pp.tubeDepth = c.depth;
    pp.scoreMagTuberide = c.mag;
    pp.ScoreTubeVisit();
    EXPECT_EQ(pp.myScore - 100, c.points) << c.time << " s at " << c.depth;
    EXPECT_EQ((pp.variety & PP::VARIETY_TUBE) != 0, c.variety) << c.time << " s at " << c.depth;
  }
}

TEST(AirScore, HeightAndSpin) {
  EXPECT_EQ(static_cast<int>(std::floor(PP::AirTempScore(3, 2, 360))), 46);
  EXPECT_NEAR(PP::AirTempScore(2.5f, 2, 90), 14, 1e-4f);
}

}  // namespace
}  // namespace kelpa
