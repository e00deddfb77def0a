#include "frame/global.h"

#include "frame/frame_fixture.h"

namespace kelpa::test {
namespace {

TEST_F(FrameTest, GetTourNumberFollowsTheSeasonOrder) {
  struct Case {
    int spot;
    int tourNumber;
  };
  const Case cases[] = {
      {Global::SPOT_SNAPPER, 1},  {Global::SPOT_TEAHUPOO, 3}, {Global::SPOT_JBAY, 4},
      {Global::SPOT_TRESTLES, 6}, {Global::SPOT_PIPELINE, 7}, {Global::SPOT_BRAZIL, 2},
      {Global::SPOT_PORTUGAL, 5},
  };
  for (const Case& c : cases) {
    Global::spotNo = c.spot;
    EXPECT_EQ(Global::GetTourNumber(), c.tourNumber) << "spot " << c.spot;
  }
}

}  // namespace
}  // namespace kelpa::test
