// Segments of unequal width: where they go, how the look-up follows them, and what the layout
// hands the camera.

#include <cmath>

#include "wave/wave_sets_fixture.h"

namespace kelpa::test {
namespace {

constexpr float kWidth = 5;  // the test segment's width
constexpr float kHalf = kWidth / 2;

// Adds measuring helpers to the scene fixture. The tests build a wave from a seed, read the
// positions and scales of its segments, and compare them with the look-up list the wave made for
// itself.
class WaveSetLayout : public WaveSetTest {
 protected:
  static float X(const WaveMove* m) { return m->gameObject()->transform.Position().x; }
  static float ScaleX(const WaveMove* m) { return m->gameObject()->transform.localScale.x; }

  // Neighbouring segments meet edge to edge on the wave's side, and the look-up list holds one
  // cell of `cell` per `cell` of wave length. `pad` is how much wider a copy is drawn than its cell.
  static void ExpectEdgeToEdge(const WavePoint& w, float cell, float pad) {
    // Takes the mirror setting into account, so a wave that runs towards -X is expected to have
    // negative steps.
    const float side = w.EffectiveDirectionLeft() ? -1.0f : 1.0f;
    // Segment 0 is taken to be of normal width and is never measured here. Its half starts the
    // first step and its whole width starts the length.
    float previousHalf = kHalf;
    float length = kWidth;
    for (size_t n = 1; n < w.waveMoveList.size(); ++n) {
      // The pad comes off before the width is worked out: scale 1.02 with pad 0.02 gives a half of
      // 2.5, scale 1.2 with pad 0 gives 3. Those two halves side by side would need a step of 5.5.
      const float half = kHalf * (ScaleX(w.waveMoveList[n]) - pad);
      const float step = X(w.waveMoveList[n]) - X(w.waveMoveList[n - 1]);
      // A failed ASSERT leaves this helper only, not the calling test, which is why the seed loops
      // also look at HasFailure().
      ASSERT_NEAR(step, side * (previousHalf + half), 1e-3f) << "segment " << n;
      previousHalf = half;
      length += 2 * half;
    }
    // Eight normal segments are 40 units long and so need 16 cells of 2.5. The tolerance is wider
    // here because rounding adds up over the whole wave.
    EXPECT_NEAR(static_cast<float>(w.uniformWaveList.size()) * cell, length, 1e-2f);
  }
};

TEST_F(WaveSetLayout, PenicheKeepsItsFirstEightSegmentsAtTheNormalWidth) {
  // Gathered over all the seeds, so a single wave whose later segments all stay at 1.02 does not
  // fail the test.
  bool laterVary = false;
  for (int seed = 1; seed <= 40 && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Must come before Build, which makes the wave's random draws; the seed in the trace then
    // reproduces a failing wave.
    Random::Seed(static_cast<uint64_t>(seed));
    // The depth of 3 lets the z check below tell the template's depth from a plain 0.
    WavePeniche* w = Build<WavePeniche>({.spotNo = Global::SPOT_PORTUGAL,
                                         .quantityLeft = 86,
                                         .quantityRight = 120,
                                         .variants = 4,
                                         .templateZ = 3,
                                         .spray = true});
    const float side = w->EffectiveDirectionLeft() ? -1.0f : 1.0f;
    for (int n = 1; n < 8; ++n) {
      const WaveMove* m = w->waveMoveList[static_cast<size_t>(n)];
      EXPECT_FLOAT_EQ(ScaleX(m), 1.02f) << "segment " << n;
      EXPECT_NEAR(X(m), side * kWidth * static_cast<float>(n), 1e-3f) << "segment " << n;
      // A cell is half a normal segment, so each normal segment fills two: segment 3 owns entries
      // 6 and 7. This holds only while every segment before it is of normal width.
      EXPECT_EQ(w->uniformWaveList[static_cast<size_t>(2 * n)], n);
      EXPECT_EQ(w->uniformWaveList[static_cast<size_t>(2 * n + 1)], n);
      // The centre of a normal segment finds that segment.
      EXPECT_EQ(w->GetWaveNo(std::fabs(X(m))), n);
    }
    for (size_t n = 8; n < w->waveMoveList.size(); ++n)
      laterVary = laterVary || ScaleX(w->waveMoveList[n]) != 1.02f;
    ExpectEdgeToEdge(*w, kHalf, 0.02f);
    // This length is nominal, quantity times the normal width (86 segments give 430), even where
    // the widths vary and the laid-out length checked above differs.
    EXPECT_FLOAT_EQ(w->waveLength, kWidth * static_cast<float>(w->quantity));

    for (size_t n = 1; n < w->waveMoveList.size(); ++n) {
      const WaveMove* m = w->waveMoveList[n];
      const Vec3 at = m->gameObject()->transform.Position();
      EXPECT_FLOAT_EQ(at.z, 3) << "Peniche lays its segments at the template's depth";
      // Stops the test before the lines below would follow a null pointer.
      ASSERT_NE(m->bottomHitParticle, nullptr) << "segment " << n;
      // Each segment needs its own active copy of the spray: not the inactive template, and not
      // the one its neighbour holds.
      EXPECT_NE(m->bottomHitParticle, sprayTemplate);
      EXPECT_TRUE(m->bottomHitParticle->activeSelf());
      EXPECT_NE(m->bottomHitParticle, w->waveMoveList[n - 1]->bottomHitParticle);
      // The spray is expected 2 units further along +Z than its segment, so at z = 5 here.
      const Vec3 spray = m->bottomHitParticle->transform.Position();
      EXPECT_NEAR(glm::length(spray - (at + Vec3(0, 0, 2))), 0, 1e-4f);
    }
    // Destroys the wave and its segments, so w and m must not be used after this; the next Build
    // makes a fresh Player and camera.
    Clear();
  }
  EXPECT_TRUE(laterVary) << "beyond the eighth segment the width changes";
}

TEST_F(WaveSetLayout, UnevenSegmentsMeetEdgeToEdgeOnTheWavesSide) {
  for (bool mirror : {false, true}) {
    for (int seed = 1; seed <= 10 && !HasFailure(); ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed) + (mirror ? " mirrored" : ""));
      Global::mirror = mirror;
      Random::Seed(static_cast<uint64_t>(seed));
      WaveNewPipeline* pipe =
          Build<WaveNewPipeline>({.spotNo = Global::SPOT_PIPELINE, .quantityLeft = 60, .quantityRight = 60});
      for (size_t n = 1; n < pipe->waveMoveList.size(); ++n)
        EXPECT_EQ(pipe->waveMoveList[n]->gameObject()->transform.Position().z, 0);
      ExpectEdgeToEdge(*pipe, kHalf, 0.02f);
      Clear();

      // Seeding again keeps the second wave independent of how many draws the first one used.
      Random::Seed(static_cast<uint64_t>(seed));
      WaveTijuca* tijuca = Build<WaveTijuca>(
          {.spotNo = Global::SPOT_BRAZIL, .quantityLeft = 60, .quantityRight = 60, .variants = 3});
      ExpectEdgeToEdge(*tijuca, kHalf, 0.02f);
      Clear();
    }
  }
}

// The big Teahupoo wave widens to 1.2 after its take-off zone and keeps its last 34 segments at
// the normal width; the normal wave keeps every segment normal.
TEST_F(WaveSetLayout, TeahupooWidensOnlyTheMiddleOfTheBigWave) {
  constexpr int kSegments = 60;
  bool sawEachVariant[2] = {false, false};
  for (int seed = 1; seed <= 40 && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random::Seed(static_cast<uint64_t>(seed));
    // Odd seeds run unmirrored and even ones mirrored, so the loop covers both sides.
    Global::mirror = seed % 2 == 0;
    WaveTeahupooNew* w = Build<WaveTeahupooNew>({.spotNo = Global::SPOT_TEAHUPOO,
                                                 .quantityLeft = kSegments,
                                                 .quantityRight = kSegments,
                                                 .variants = 2,
                                                 .tMove = true});
    sawEachVariant[w->waveObjectNo] = true;
    for (int n = 1; n < kSegments; ++n) {
      const WaveMove* m = w->waveMoveList[static_cast<size_t>(n)];
      EXPECT_NE(dynamic_cast<const WaveTMove*>(m), nullptr);
      const float s = ScaleX(m);
      // With 60 segments the last condition means n > 25, which is segments 26 to 59, the last 34.
      // Segments 11 to 25 must be at 1.2, while 7 to 10 are left unchecked.
      if (w->waveObjectNo == 0 || n < 7 || n > kSegments - 35) {
        EXPECT_EQ(s, 1.0f) << "segment " << n;
      } else if (n >= 11) {
        EXPECT_FLOAT_EQ(s, 1.2f) << "segment " << n;
      }
    }
    // The cell is 1 unit here, so a normal segment takes 5 cells and a widened one 6. A cell of
    // 2.5 would not divide 6 evenly.
    ExpectEdgeToEdge(*w, 0.4f * kHalf, 0);
    if (w->waveObjectNo == 0) {
      for (int n = 0; n < kSegments; ++n)
        EXPECT_EQ(w->GetWaveNo(std::fabs(X(w->waveMoveList[static_cast<size_t>(n)]))), n);
    }
    Clear();
  }
  // Without both variants, one branch of the width check above would never have run.
  EXPECT_TRUE(sawEachVariant[0] && sawEachVariant[1]);
}

TEST_F(WaveSetLayout, LookUpStaysOnTheLastSegmentBeyondTheEnd) {
  // Holds the wave by its base class, so one loop can check all four spots.
  struct Built {
    const char* spot;
    WavePoint* wave;
  };
  // Each wave is built only when its function is called, after the seed is set and the previous
  // scene is cleared.
  const std::function<Built()> builders[] = {
      [&] {
        return Built{
            "Peniche",
            Build<WavePeniche>(
                {.spotNo = Global::SPOT_PORTUGAL, .quantityLeft = 86, .quantityRight = 86, .variants = 4})};
      },
      [&] {
        return Built{
            "Barra da Tijuca",
            Build<WaveTijuca>(
                {.spotNo = Global::SPOT_BRAZIL, .quantityLeft = 45, .quantityRight = 45, .variants = 3})};
      },
      [&] {
        return Built{"Teahupoo", Build<WaveTeahupooNew>({.spotNo = Global::SPOT_TEAHUPOO,
                                                         .quantityLeft = 60,
                                                         .quantityRight = 60,
                                                         .variants = 2,
                                                         .tMove = true})};
      },
      [&] {
        return Built{"Pipeline",
                     Build<WaveNewPipeline>(
                         {.spotNo = Global::SPOT_PIPELINE, .quantityLeft = 39, .quantityRight = 39})};
      },
  };
  for (const auto& build : builders) {
    Random::Seed(5);
    const Built b = build();
    SCOPED_TRACE(b.spot);
    WavePoint& w = *b.wave;
    const int last = w.quantity - 1;
    // This is the centre of the last segment, so adding kHalf reaches the outer edge of one of
    // normal width.
    const float end = std::fabs(X(w.waveMoveList.back()));
    ASSERT_EQ(w.uniformWaveList.back(), last);
    for (float x : {end + kHalf, end + 3 * kWidth, end + 100 * kWidth, 1e9f}) {
      EXPECT_EQ(w.GetWaveNo(x), last) << "x = " << x;
    }
    // Beyond the end the two look-ups differ: GetWaveNo stays on the last segment, while
    // GetWaveState reports -1.
    EXPECT_EQ(w.GetWaveState(end + 100 * kWidth), -1);
    Clear();
  }
  // Barra's look-up also takes the surfer's own X, which is negative on a wave running to -X.
  Random::Seed(5);
  WaveTijuca* tijuca = Build<WaveTijuca>(
      {.spotNo = Global::SPOT_BRAZIL, .quantityLeft = 45, .quantityRight = 45, .variants = 3});
  EXPECT_EQ(tijuca->GetWaveNo(-1e9f), tijuca->quantity - 1);
  // Whichever way the wave runs, one of these two arguments is negative, and both must find the
  // same segment.
  EXPECT_EQ(tijuca->GetWaveNo(-X(tijuca->waveMoveList[1])), tijuca->GetWaveNo(X(tijuca->waveMoveList[1])));
}

TEST_F(WaveSetLayout, SmallPenicheAndBarraWavesAreFilmedFromTheFront) {
  // The first index is the spot, 0 for Peniche and 1 for Barra. Barra has three variants, so its
  // fourth entry stays false.
  bool seen[2][4] = {};
  for (int seed = 1; seed <= 40 && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random::Seed(static_cast<uint64_t>(seed));
    WavePeniche* p = Build<WavePeniche>(
        {.spotNo = Global::SPOT_PORTUGAL, .quantityLeft = 86, .quantityRight = 86, .variants = 4});
    // Build replaces the camera each time, so the mode read here was set for this wave and not
    // left over from the last.
    EXPECT_EQ(camera->camMode, p->waveObjectNo <= 1 ? WaveCameraLink::FRONT : WaveCameraLink::NORMAL);
    seen[0][p->waveObjectNo] = true;
    Clear();
    Random::Seed(static_cast<uint64_t>(seed));
    WaveTijuca* t = Build<WaveTijuca>(
        {.spotNo = Global::SPOT_BRAZIL, .quantityLeft = 45, .quantityRight = 45, .variants = 3});
    EXPECT_EQ(camera->camMode, t->waveObjectNo <= 1 ? WaveCameraLink::FRONT : WaveCameraLink::NORMAL);
    seen[1][t->waveObjectNo] = true;
    Clear();
  }
  EXPECT_TRUE(seen[0][0] && seen[0][1] && seen[0][2] && seen[0][3]);
  EXPECT_TRUE(seen[1][0] && seen[1][1] && seen[1][2]);

  Build<WaveTeahupooNew>({.spotNo = Global::SPOT_TEAHUPOO,
                          .quantityLeft = 60,
                          .quantityRight = 60,
                          .variants = 2,
                          .tMove = true});
  // No seed is set for this wave, so the check has to hold for either Teahupoo variant.
  EXPECT_EQ(camera->camMode, WaveCameraLink::NORMAL);
}

}  // namespace
}  // namespace kelpa::test
