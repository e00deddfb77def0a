// The breaking stages of the wave segment read back from the blended mesh: what the surfer's
// physics and the camera rely on (face angle, crest height, barrel room, the landing lip, the
// white water lying on top of the water where it shows and hidden where it does not).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "content/wave_mesh_test_util.h"

namespace kelpa {
namespace {

using wave_test::Column;
using wave_test::ColumnAt;
using wave_test::CrossingsAt;
using wave_test::InWater;

struct Case {
  std::string name;
  WaveSegmentParams params;
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// The smallest wave, the reference, a big Peniche, the big Teahupoo, and a barrel with the lip
// thrown further over a deeper face on a finer mesh.
std::vector<Case> Cases() {
  std::vector<Case> cases = {{"reference", PresetFor("reference", 0)},
                             {"tijuca0", PresetFor("tijuca", 0)},
                             {"peniche3", PresetFor("peniche", 3)},
                             {"teahupoo1", PresetFor("teahupoo", 1)}};
  WaveSegmentParams deep = PresetFor("pipeline", 0);
  deep.lipThrow = 1.25f;
  deep.faceSuck = 1.2f;
  deep.columns = 13;
  deep.rows = 96;
  cases.push_back({"deepPipeline", deep});
  return cases;
}

class WaveMeshStage : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    params = GetParam().params;
    mesh = BuildWaveSegmentMesh(params);
    layout = WaveSegmentLayoutFor(params);
    h = params.height;
  }
  Column Middle(int kind) const {
    return ColumnAt(*mesh, layout, WaveStageWeights(kind), layout.columns / 2);
  }

  WaveSegmentParams params;
  MeshPtr mesh;
  WaveSegmentLayout layout;
  float h = 0;
};

size_t HighestRow(const std::vector<Vec2>& line) {
  size_t best = 0;
  for (size_t i = 1; i < line.size(); ++i) {
    if (line[i].y > line[best].y) best = i;
  }
  return best;
}

// Where the face, climbed from the front, first reaches height y.
Vec2 FacePointAt(const std::vector<Vec2>& water, float y) {
  for (size_t i = 1; i < water.size(); ++i) {
    if (water[i].y < y) continue;
    const Vec2 a = water[i - 1], b = water[i];
    return a + (b - a) * ((y - a.y) / (b.y - a.y));
  }
  ADD_FAILURE() << "the water never reaches " << y;
  return {};
}

TEST_P(WaveMeshStage, TakeOffFaceStandsUpToTheWaveHeightAtTheCrestLine) {
  const Column c = Middle(0);
  const size_t crest = HighestRow(c.water);
  EXPECT_NEAR(c.water[crest].y, h, 0.06f * h);
  EXPECT_NEAR(c.water[crest].x, 0.0f, 0.2f * h);
  int checked = 0;
  for (size_t i = 0; i < crest; ++i) {
    const Vec2 a = c.water[i], b = c.water[i + 1];
    if (a.y < 0.3f * h || b.y > 0.8f * h) continue;
    const float slope = std::atan2(b.y - a.y, std::abs(b.x - a.x)) * math::kRad2Deg;
    EXPECT_GT(slope, 25.0f) << "face row " << i << " at y " << a.y;
    ++checked;
  }
  EXPECT_GE(checked, 3);
  // The rest swell is not a face yet.
  EXPECT_LT(Middle(-1).water[HighestRow(Middle(-1).water)].y, 0.5f * h);
}

TEST_P(WaveMeshStage, BarrelRoofLeavesRoomForACrouchedSurfer) {
  const Column c = Middle(2);
  for (float frac : {0.25f, 1.0f / 3.0f, 0.4f}) {
    const Vec2 foot = FacePointAt(c.water, frac * h);
    float roof = 1e9f;
    for (float y : CrossingsAt(c.water, foot.x)) {
      if (y > foot.y + 0.01f * h) roof = std::min(roof, y);
    }
    ASSERT_LT(roof, 1e9f) << "nothing above the face at y " << foot.y << ": no barrel";
    EXPECT_GT(roof - foot.y, 1.0f) << "at face height " << frac << " H";
    // The roof is the lip thrown over the surfer, not the face's own top.
    EXPECT_GT(c.water[HighestRow(c.water)].y, roof);
  }
}

TEST_P(WaveMeshStage, LandedLipReachesTheWaterInFrontOfTheFace) {
  for (int kind : {2, 3}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const Column c = Middle(kind);
    const float toeZ = FacePointAt(c.water, 0.1f * h).x;
    size_t i = 0;
    while (c.water[i].y < 0.5f * h) ++i;
    float lowest = 1e9f;
    for (; i < c.water.size(); ++i) {
      if (c.water[i].x > toeZ) lowest = std::min(lowest, c.water[i].y);
    }
    ASSERT_LT(lowest, 1e9f) << "no lip reaches out beyond the toe of the face";
    if (kind == 2) {
      EXPECT_GT(lowest, 0.3f * h) << "the lip is still in the air";
    } else {
      EXPECT_LT(lowest, 0.1f * h);
      EXPECT_GT(lowest, -0.01f * h) << "the lip tip punches through the flat water";
    }
  }
}

TEST_P(WaveMeshStage, BrokenWaveLowersAndTheFoamRunsDownTheFace) {
  EXPECT_LT(Middle(4).water[HighestRow(Middle(4).water)].y, 0.5f * h);
  float lastTop = 1e9f, lastLow = 1e9f, lastReach = -1e9f;
  for (int kind : {5, 6, 7, 8}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const Column c = Middle(kind);
    const float top = c.water[HighestRow(c.water)].y;
    EXPECT_LE(top, lastTop + 1e-4f * h);
    // The white water that shows on the face side: how low it comes and how far out it reaches.
    float low = 1e9f, reach = -1e9f;
    for (Vec2 f : c.foam) {
      if (f.x < 0 || InWater(c.water, f)) continue;
      low = std::min(low, f.y);
      reach = std::max(reach, f.x);
    }
    ASSERT_LT(low, 1e9f) << "no white water shows";
    if (kind < 8) {
      EXPECT_LT(low, lastLow - 0.1f * h);
    }
    EXPECT_GT(reach, lastReach);
    lastTop = top;
    lastLow = low;
    lastReach = reach;
  }
  EXPECT_LT(lastTop, 0.5f * h);
  EXPECT_LT(lastLow, 0.05f * h) << "the foam does not reach the flat water";
}

// Weights with the joint on the -X edge at stage `left` and the one on the +X edge at `right`.
std::vector<float> EdgeWeights(int left, int right) {
  const std::vector<float> l = WaveStageWeights(left), r = WaveStageWeights(right);
  std::vector<float> w(l.size());
  for (size_t s = 0; s < w.size(); ++s) w[s] = s % 2 == 0 ? l[s] : r[s];
  return w;
}

TEST_P(WaveMeshStage, FoamHidesInsideTheWaterBeforeTheCollapse) {
  const int stages[] = {-1, 0, 1, 2, 3};
  for (int left : stages) {
    for (int right : stages) {
      // A landed lip blended with a swell at rest cuts through that swell's face: the water
      // itself is not a surface there, so there is no inside to hide in.
      if (std::min(left, right) == -1 && std::max(left, right) == 3) continue;
      for (int col : {0, layout.columns / 3, layout.columns / 2, layout.columns - 1}) {
        const Column c = ColumnAt(*mesh, layout, EdgeWeights(left, right), col);
        for (size_t f = 0; f < c.foam.size(); ++f) {
          ASSERT_TRUE(InWater(c.water, c.foam[f]))
              << "foam row " << f << " shows at stages " << left << "|" << right << ", column " << col;
        }
      }
    }
  }
}

// The two strips of white water end on one row in every blend of two joints, so no water shows
// through between them (a dark seam across the white water while a barrel collapses).
TEST_P(WaveMeshStage, WhiteWaterStripsMeetInEveryBlend) {
  for (int left = -1; left < kWaveShapeKinds; ++left) {
    for (int right = -1; right < kWaveShapeKinds; ++right) {
      for (int col : {0, layout.columns / 3, layout.columns - 1}) {
        const Column c = ColumnAt(*mesh, layout, EdgeWeights(left, right), col);
        const auto b = static_cast<size_t>(layout.foamBreak);
        ASSERT_LT(glm::length(c.foam[b] - c.foam[b - 1]), 1e-4f * h)
            << "stages " << left << "|" << right << ", column " << col;
      }
    }
  }
}

TEST_P(WaveMeshStage, FoamLiesOverTheWholeFaceAfterTheBreak) {
  const std::pair<int, int> cases[] = {{4, 4}, {8, 8}, {4, 8}, {8, 4}};
  for (auto [left, right] : cases) {
    for (int col : {0, layout.columns / 2, layout.columns - 1}) {
      SCOPED_TRACE("stages " + std::to_string(left) + "|" + std::to_string(right) + ", column " +
                   std::to_string(col));
      const Column c = ColumnAt(*mesh, layout, EdgeWeights(left, right), col);
      // From the crest forward to where the water is flat again.
      const float crestZ = c.water[HighestRow(c.water)].x;
      int samples = 0;
      for (float z = crestZ; z < 3.0f * h; z += 0.02f * h) {
        const std::vector<float> water = CrossingsAt(c.water, z);
        if (water.empty() || water.back() < 0.05f * h) continue;
        const std::vector<float> foam = CrossingsAt(c.foam, z);
        ASSERT_FALSE(foam.empty()) << "no foam above z " << z;
        EXPECT_GE(foam.back() - water.back(), 0.03f) << "at z " << z;
        ++samples;
      }
      EXPECT_GT(samples, 10);
    }
  }
}

// The foam shader draws a row solid at v 0.22 and thins it out towards v 0: the sheet must thin
// out where it comes out of the water, along the face and across the wave where a joint that
// shows white water meets one that does not, and be solid well inside.
TEST_P(WaveMeshStage, WhiteWaterThinsOutWhereItSurfaces) {
  for (int kind : {4, 6, 8}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const Column c = Middle(kind);
    float solid = 0;
    bool surfaced = false;
    for (size_t f = 0; f < c.foam.size(); ++f) {
      const bool shows = !InWater(c.water, c.foam[f]);
      if (!shows) {
        EXPECT_LT(c.foamV[f], 0.05f) << "hidden foam row " << f;
      } else if (!surfaced) {
        EXPECT_LT(c.foamV[f], 0.12f) << "the first row out of the water, " << f;
      }
      surfaced = surfaced || shows;
      solid = std::max(solid, c.foamV[f]);
    }
    EXPECT_GT(solid, 0.2f) << "no solid white water";
  }
  // Across the wave: coming from a standing joint (+X edge), the first column where the
  // crumbling crest's foam (-X edge) shows.
  for (int col = layout.columns - 1; col >= 0; --col) {
    const Column c = ColumnAt(*mesh, layout, EdgeWeights(6, 0), col);
    float shownV = -1;
    for (size_t f = 0; f < c.foam.size(); ++f) {
      if (!InWater(c.water, c.foam[f])) shownV = std::max(shownV, c.foamV[f]);
    }
    if (shownV < 0) continue;
    EXPECT_LT(shownV, 0.2f) << "the white water ends in a solid cut at column " << col;
    break;
  }
}

// Between a joint with white water and one without, how solid the sheet is drawn changes by the
// same step from column to column: a falloff flat at both edges left the sheet's end standing
// still near each joint and jumping between them, a saw tooth along the wave.
TEST_P(WaveMeshStage, WhiteWaterFadesEvenlyAcrossTheWave) {
  for (auto [left, right] : {std::pair{6, 0}, {0, 8}, {4, 3}, {7, 5}}) {
    SCOPED_TRACE("stages " + std::to_string(left) + "|" + std::to_string(right));
    std::vector<Column> cols;
    for (int c = 0; c < layout.columns; ++c)
      cols.push_back(ColumnAt(*mesh, layout, EdgeWeights(left, right), c));
    const Column l = Middle(left), r = Middle(right);
    for (size_t f = 0; f < cols[0].foamV.size(); ++f) {
      EXPECT_NEAR(cols.front().foamV[f], l.foamV[f], 1e-5f) << "row " << f;
      EXPECT_NEAR(cols.back().foamV[f], r.foamV[f], 1e-5f) << "row " << f;
      const float step =
          (cols.back().foamV[f] - cols.front().foamV[f]) / static_cast<float>(layout.columns - 1);
      for (size_t c = 1; c < cols.size(); ++c) {
        ASSERT_NEAR(cols[c].foamV[f] - cols[c - 1].foamV[f], step, 1e-5f) << "row " << f << " column " << c;
      }
    }
  }
}

TEST_P(WaveMeshStage, EdgesStayFlatAtTheSeaLevel) {
  for (int kind = -1; kind < kWaveShapeKinds; ++kind) {
    const Column c = Middle(kind);
    EXPECT_FLOAT_EQ(c.water.front().x, params.frontLength * h);
    EXPECT_FLOAT_EQ(c.water.back().x, -params.backLength * h);
    for (Vec2 p : c.water) {
      if (p.x > 2.2f * h || p.x < -2.5f * h) {
        EXPECT_NEAR(p.y, 0.0f, 0.06f * h) << "kind " << kind << " z " << p.x;
      }
    }
    EXPECT_EQ(c.water.front().y, 0.0f);
    EXPECT_EQ(c.water.back().y, 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WaveMeshStage, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kelpa
