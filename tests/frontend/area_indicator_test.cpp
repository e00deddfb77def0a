// The world map's marker: the current spot's map object has its "indicator" hidden, the other
// spots keep theirs.

#include "frontend/area_indicator.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/global.h"
#include "game_test_env.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace kelpa::test {
namespace {

const char* const kMapNames[] = {"area-snapper", "area-teahupoo", "area-jbay",    "area-trestles",
                                 "area-hawaii",  "area-brazil",   "area-portugal"};

class AreaIndicatorTest : public ::testing::Test {
 protected:
  // A map with a place for each spot (all but `missing`), each with its "indicator", and the marker.
  AreaIndicator* BuildMap(int missing = -1) {
    for (int spot = 0; spot < Global::SPOT_COUNT; ++spot) {
      if (spot == missing) continue;
      GameObject* place = GameObject::Create(kMapNames[spot]);
      GameObject::Create("indicator", &place->transform);
    }
    return GameObject::Create("WorldMap")->AddComponent<AreaIndicator>();
  }
  static bool IndicatorShown(int spot) {
    return GameObject::Find(std::string(kMapNames[spot]) + "/indicator") != nullptr;
  }

  GameTestEnv env;
  Engine engine;
};

TEST_F(AreaIndicatorTest, HidesTheCurrentSpotsIndicatorOnly) {
  for (int current = 0; current < Global::SPOT_COUNT; ++current) {
    SCOPED_TRACE(kMapNames[current]);
    Global::spotNo = current;
    AreaIndicator* marker = BuildMap();
    engine.RunFrames(1);
    EXPECT_EQ(marker->surfArea, GameObject::Find(kMapNames[current]));
    for (int spot = 0; spot < Global::SPOT_COUNT; ++spot) EXPECT_EQ(IndicatorShown(spot), spot != current);
    engine.DestroyAll();
  }
}

TEST_F(AreaIndicatorTest, AMissingPlaceIsNamedInTheLog) {
  Global::spotNo = Global::SPOT_PIPELINE;
  AreaIndicator* marker = BuildMap(Global::SPOT_PIPELINE);
  engine.RunFrames(1);
  EXPECT_EQ(marker->surfArea, nullptr);
  EXPECT_TRUE(Log::Contains("area-hawaii"));
  for (int spot = 0; spot < Global::SPOT_COUNT; ++spot) {
    if (spot != Global::SPOT_PIPELINE) {
      EXPECT_TRUE(IndicatorShown(spot));
    }
  }
}

}  // namespace
}  // namespace kelpa::test
