// The barrel the wave segment draws against the tube limits the surfer is given with it: where
// the lip covers the face at a surfer's riding heights, the surfer must count as in the tube
// (z below tubeLimitMax), or he rides inside a closed barrel that the game does not score and the
// camera does not look into.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/spot_config.h"
#include "content/wave_mesh_test_util.h"
#include "wave/wave_sets.h"

namespace kelpa {
namespace {

using wave_test::Column;
using wave_test::ColumnAt;
using wave_test::CrossingsAt;

struct SpotBarrel {
  std::string name;
  WaveSegmentParams params;
  float tubeLimitMax;
};

std::vector<SpotBarrel> Barrels() {
  std::vector<SpotBarrel> out;
  const WaveTeahupooNew teahupoo;
  for (size_t v = 0; v < teahupoo.tubeLimits.size(); ++v) {
    const int variant = static_cast<int>(v);
    out.push_back(
        {"teahupoo" + std::to_string(v), PresetFor("teahupoo", variant), teahupoo.tubeLimits[v][0]});
  }
  const WavePeniche peniche;
  for (size_t v = 0; v < peniche.tubeLimits.size(); ++v) {
    const int variant = static_cast<int>(v);
    out.push_back({"peniche" + std::to_string(v), PresetFor("peniche", variant), peniche.tubeLimits[v][0]});
  }
  SpotConfigs spots;
  std::string error;
  EXPECT_TRUE(spots.LoadDefault(&error)) << error;
  for (const SpotConfig& s : spots.All()) {
    if (!s.variants.empty()) continue;
    out.push_back({s.scene, PresetFor(s.segmentPreset, 0), s.surfer.tubeLimitMax});
  }
  return out;
}

// A joint at a stage (shape kind) and its progress through it, 0..100.
struct JointAt {
  int kind;
  float progress = 100;
};

// Weights with the joint on the -X edge at `left` and the one on the +X edge at `right`.
std::vector<float> EdgeWeights(JointAt left, JointAt right) {
  const std::vector<float> l = WaveStageWeights(left.kind, left.progress),
                           r = WaveStageWeights(right.kind, right.progress);
  std::vector<float> w(l.size());
  for (size_t s = 0; s < w.size(); ++s) w[s] = s % 2 == 0 ? l[s] : r[s];
  return w;
}

TEST(WaveBarrel, FaceUnderTheLipLiesWithinTheSpotsTubeLimit) {
  // The barrel stages, their blends along the peel, and a landed lip beside a joint that has
  // begun to collapse (state about 360): the surfer's tube states. The heights a surfer rides a
  // barrel at.
  const std::pair<JointAt, JointAt> joints[] = {{{2}, {2}}, {{3}, {3}},     {{2}, {3}},
                                                {{3}, {2}}, {{4, 20}, {3}}, {{3}, {4, 20}}};
  for (const SpotBarrel& spot : Barrels()) {
    SCOPED_TRACE(spot.name);
    const WaveSegmentParams& p = spot.params;
    const MeshPtr mesh = BuildWaveSegmentMesh(p);
    const WaveSegmentLayout layout = WaveSegmentLayoutFor(p);
    const float h = p.height;
    int covered = 0;
    for (auto [left, right] : joints) {
      for (int col : {0, layout.columns / 2, layout.columns - 1}) {
        const Column c = ColumnAt(*mesh, layout, EdgeWeights(left, right), col);
        // Climb the face from the front until the section turns over into the lip.
        size_t r = 1;
        while (r < c.water.size() && c.water[r].y < 0.3f * h) ++r;
        for (; r < c.water.size() && c.water[r].y > c.water[r - 1].y; ++r) {
          const Vec2 q = c.water[r];
          if (q.y > 0.6f * h) break;
          bool roof = false;
          for (float y : CrossingsAt(c.water, q.x)) roof = roof || y > q.y + 0.05f * h;
          if (!roof) continue;
          ++covered;
          EXPECT_LT(q.x, spot.tubeLimitMax)
              << "a surfer at height " << q.y << " under the lip rides out of the tube, stages " << left.kind
              << "@" << left.progress << "|" << right.kind << "@" << right.progress << ", column " << col;
        }
      }
    }
    EXPECT_GT(covered, 0) << "no barrel over the face";
  }
}

}  // namespace
}  // namespace kelpa
