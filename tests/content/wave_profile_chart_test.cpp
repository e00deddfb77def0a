// Pictures of the wave segment for tuning its shapes by eye: every stage, every shape kind on its
// way in and the seams between joints at different stages, for every segment preset. A tool, not
// a check (the chart writer's own test is in wave_mesh_build_test.cpp): it runs only when asked,
//   KELPA_CHART_DIR=DIR build/release/tests/content_tests --gtest_filter='WaveProfileChart.*'

#include "wave_profile_chart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace kelpa {
namespace {

// (joint on the -X edge, joint on the +X edge): a wave's end, each stage against the one
// before it, a broken joint against a standing one, and the two modes side by side.
constexpr std::pair<int, int> kSeams[] = {{0, -1}, {1, 0},  {2, 1}, {3, 2}, {4, 3},
                                          {4, 0},  {4, -1}, {8, 0}, {6, 5}, {4, 8}};

TEST(WaveProfileChart, StagesTransitionsAndSeamsArePictured) {
  const char* env = std::getenv("KELPA_CHART_DIR");
  if (!env || !*env) GTEST_SKIP() << "set KELPA_CHART_DIR to picture the wave segment there";
  const std::filesystem::path dir(env);
  std::filesystem::create_directories(dir);
  const std::pair<const char*, int> presets[] = {
      {"snapper", 0},  {"teahupoo", 0}, {"teahupoo", 1}, {"jbay", 0},    {"trestles", 0},
      {"pipeline", 0}, {"tijuca", 0},   {"tijuca", 2},   {"peniche", 0}, {"peniche", 3}};
  for (auto [spot, variant] : presets) {
    const WaveSegmentParams p = PresetFor(spot, variant);
    const std::string name = std::string(spot) + std::to_string(variant);
    EXPECT_TRUE(WriteWaveProfileChart(p, (dir / (name + "_stages.png")).string()));
    for (int kind = 0; kind < kWaveShapeKinds; ++kind) {
      EXPECT_TRUE(WriteWaveTransitionChart(
          p, kind, (dir / (name + "_kind" + std::to_string(kind) + ".png")).string()));
    }
    for (auto [left, right] : kSeams) {
      const std::string seam = name + "_seam" + std::to_string(left) + "_" + std::to_string(right) + ".png";
      EXPECT_TRUE(WriteWaveSeamChart(p, left, right, (dir / seam).string()));
    }
  }
}

}  // namespace
}  // namespace kelpa
