// Choosing the wave kind: the variant odds, what the surfer and the camera are handed, and the
// push rules that follow from the handed limits.

#include "wave/wave_sets_fixture.h"

namespace kelpa::test {
namespace {

class WaveSetSelect : public WaveSetTest {};

// Runs 4000 selections per row and compares the share of index 1 with the expected odds. On tour,
// round 0 gives 2/8 and round 3 gives 5/8, and a win changes nothing; in free surf a win lifts 1/6
// to 1/2.
TEST_F(WaveSetSelect, TeahupooBigWaveOddsFollowRoundAndWin) {
  struct Case {
    const char* name;
    int mode, round, won;
    double big;
  };
  const Case cases[] = {
      {"round of 16", Global::GAMEMODE_TOUR, 0, 0, 2.0 / 8},
      {"final", Global::GAMEMODE_TOUR, 3, 0, 5.0 / 8},
      {"tour after a win", Global::GAMEMODE_TOUR, 0, 1, 2.0 / 8},
      {"free surf", Global::GAMEMODE_FREE, 0, 0, 1.0 / 6},
      {"free surf after a win", Global::GAMEMODE_FREE, 0, 1, 1.0 / 2},
      {"score attack", Global::GAMEMODE_SCORE, 0, 0, 1.0 / 6},
  };
  Random::Seed(7);
  WaveTeahupooNew* w = Build<WaveTeahupooNew>({.spotNo = Global::SPOT_TEAHUPOO,
                                               .quantityLeft = 60,
                                               .quantityRight = 60,
                                               .variants = 2,
                                               .tMove = true});
  // Plain stand-ins: only the choice matters here, not the copies' segments.
  w->waves = {GameObject::Create("small"), GameObject::Create("big")};
  for (GameObject* v : w->waves) v->SetActive(false);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Global::GameMode = c.mode;
    Global::roundNo = c.round;
    Prefs::SetInt("TeahupooWon", c.won);
    // Each row restarts the same random stream, so its share doesn't depend on how many draws the
    // earlier rows used.
    Random::Seed(1234);
    // At 4000 draws the standard deviation of the share is at most about 0.008, so a tolerance of
    // 0.02 still tells 1/6 from 2/8.
    constexpr int kWaves = 4000;
    int big = 0;
    // HasFailure covers the whole test, so one bad draw also keeps the later rows from looping;
    // their share is then 0 and they fail as well. The first failure is the one to read.
    for (int n = 0; n < kWaves && !HasFailure(); ++n) {
      GameObject* chosen = nullptr;
      w->SelectWave(chosen);
      // The same index must pick the object, the camera marker and the height row, so these lists
      // have to keep one order.
      const auto v = static_cast<size_t>(w->waveObjectNo);
      big += w->waveObjectNo == 1 ? 1 : 0;
      ASSERT_NE(chosen, nullptr);
      EXPECT_EQ(chosen->name, w->waves[v]->name);
      EXPECT_EQ(camera->tubeCamPos, tubeMarkers[v]);
      EXPECT_EQ(rider->waveHeightMin, w->waveHeights[v][1]);
    }
    EXPECT_NEAR(static_cast<double>(big) / kWaves, c.big, 0.02);
  }
}

// Each wave set hands the surfer its variant's row and makes a live copy of the variant the
// template of the whole wave.
TEST_F(WaveSetSelect, VariantLimitsAndCopyAreHandedOver) {
  // The checks follow whichever variant a seed draws; nothing here requires every variant to turn
  // up.
  for (int seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random::Seed(static_cast<uint64_t>(seed));
    WavePeniche* p = Build<WavePeniche>(
        {.spotNo = Global::SPOT_PORTUGAL, .quantityLeft = 86, .quantityRight = 86, .variants = 4});
    const auto v = static_cast<size_t>(p->waveObjectNo);
    // In both limit tables column 0 holds the maximum and column 1 the minimum.
    EXPECT_EQ(rider->waveHeightMax, p->waveHeights[v][0]);
    EXPECT_EQ(rider->waveHeightMin, p->waveHeights[v][1]);
    EXPECT_EQ(rider->tubeLimitMax, p->tubeLimits[v][0]);
    EXPECT_EQ(rider->tubeLimitMin, p->tubeLimits[v][1]);
    EXPECT_EQ(rider->pullOutZ, p->pulloutLimits[v]);
    EXPECT_NE(p->wave, variantTemplates[v]) << "the template itself must stay untouched";
    EXPECT_EQ(p->wave->name, variantTemplates[v]->name);
    EXPECT_TRUE(p->wave->activeSelf());
    EXPECT_FALSE(variantTemplates[v]->activeSelf());
    Clear();

    // Seeding again keeps the Barra build independent of the number of draws Peniche made.
    Random::Seed(static_cast<uint64_t>(seed));
    WaveTijuca* t = Build<WaveTijuca>(
        {.spotNo = Global::SPOT_BRAZIL, .quantityLeft = 45, .quantityRight = 45, .variants = 3});
    const auto tv = static_cast<size_t>(t->waveObjectNo);
    // A default rider supplies the starting pullOutZ, so the check below also fails if Peniche's
    // value lingers on the rider.
    const WaveRider untouched;
    EXPECT_EQ(rider->waveHeightMax, t->waveHeights[tv][0]);
    EXPECT_EQ(rider->waveHeightMin, t->waveHeights[tv][1]);
    EXPECT_EQ(rider->pullOutZ, untouched.pullOutZ) << "Barra hands over only the heights";
    EXPECT_EQ(t->wave->name, variantTemplates[tv]->name);
    Clear();
  }
}

// One even draw among three would pick index 2 about 0.333 of the time; two one-in-three draws
// that must both succeed give 1/3 x 1/3 = 0.111. Only this rate is checked, not the draws
// themselves.
TEST_F(WaveSetSelect, BarraBiggestVariantTakesTwoDraws) {
  WaveTijuca* w = Build<WaveTijuca>(
      {.spotNo = Global::SPOT_BRAZIL, .quantityLeft = 45, .quantityRight = 45, .variants = 3});
  w->waves = {GameObject::Create("a"), GameObject::Create("b"), GameObject::Create("c")};
  for (GameObject* v : w->waves) v->SetActive(false);
  Random::Seed(99);
  constexpr int kWaves = 4000;
  int biggest = 0;
  for (int n = 0; n < kWaves; ++n) {
    GameObject* chosen = nullptr;
    w->SelectWave(chosen);
    biggest += w->waveObjectNo == 2 ? 1 : 0;
  }
  EXPECT_NEAR(static_cast<double>(biggest) / kWaves, 1.0 / 9, 0.02);
}

// Whether the wave pushes at a given height; at Teahupoo the minimum is above the maximum, so
// the "tall face" allowance never applies there.
TEST_F(WaveSetSelect, PushRules) {
  // All four wave sets are asked about every row, whichever spot its limits suit. The rows bracket
  // the margins above the minimum: on the 4.1 face Peniche and Teahupoo push at 0.4 but not at
  // 0.6, Barra at neither, while Pipeline pushes at 0.6 and stops by 0.8.
  struct Case {
    const char* name;
    float heightMax, heightMin, y;
    bool peniche, teahupoo, tijuca, pipeline;
  };
  const Case cases[] = {
      {"below the minimum", 2.4f, 1.7f, 1.6f, true, true, true, true},
      {"just above a low face", 2.4f, 1.7f, 1.9f, false, false, false, true},
      {"just above a tall face", 4.1f, 2.8f, 3.2f, true, true, false, true},
      {"high on a tall face", 4.1f, 2.8f, 3.4f, false, false, false, true},
      {"above Pipeline's margin", 2.4f, 1.7f, 2.5f, false, false, false, false},
      {"Teahupoo's inverted limits", 5.68f, 19.57f, 19.8f, false, false, false, true},
  };
  Random::Seed(3);
  WavePeniche* peniche = Build<WavePeniche>(
      {.spotNo = Global::SPOT_PORTUGAL, .quantityLeft = 86, .quantityRight = 86, .variants = 4});
  // Asleep: only the push rules are asked of them.
  GameObject* host = GameObject::Create("others");
  // This comes before the components are added, so they never join an active object.
  host->SetActive(false);
  auto* teahupoo = host->AddComponent<WaveTeahupooNew>();
  auto* tijuca = host->AddComponent<WaveTijuca>();
  auto* pipeline = host->AddComponent<WaveNewPipeline>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rider->waveHeightMax = c.heightMax;
    rider->waveHeightMin = c.heightMin;
    rider->surferPos.y = c.y;
    const struct {
      const char* spot;
      WavePoint* wave;
      bool pushes;
    } expected[] = {{"Peniche", peniche, c.peniche},
                    {"Teahupoo", teahupoo, c.teahupoo},
                    {"Barra da Tijuca", tijuca, c.tijuca},
                    {"Pipeline", pipeline, c.pipeline}};
    for (const auto& e : expected) {
      // The three waves on the sleeping host weren't set up by Build, so each is given the rider
      // here. The four share it, so its push count must return to zero before each call.
      e.wave->pf = rider;
      rider->pushes = 0;
      e.wave->AddWaveForce();
      EXPECT_EQ(rider->pushes, e.pushes ? 1 : 0) << e.spot;
    }
  }
}

}  // namespace
}  // namespace kelpa::test
