// The figure drawn where the ride puts it: its board floats on the face while the surfer paddles
// and rides, and a failed take-off leaves the rider by the board instead of throwing him away.

#include "content/figure/surfer_board.h"
#include "content/ride_play_fixture.h"
#include "platform/physics/physics.h"

namespace kelpa::ride_play {
namespace {

// Height of a point over the water along the board's up: negative under the surface (the ray
// from above meets the water before reaching it).
float OverTheWater(Vec3 p, Vec3 up) {
  constexpr float kFrom = 2;
  RaycastHit hit;
  if (!Physics::Raycast(p + kFrom * up, -up, 2 * kFrom, &hit)) return 99;
  return hit.distance - kFrom;
}

// The face curves under a straight board: a deck awash by this much still shows.
constexpr float kAwash = 0.02f;

using FigureSeat = RidePlay;

TEST_P(FigureSeat, TheDeckStaysAboveTheWaterAfterTheTakeOff) {
  Load();
  ASSERT_TRUE(StrokesShortOfOne());
  ASSERT_TRUE(WaitForTilt(27, 6));
  Stroke();
  Steps(3);
  ASSERT_TRUE(Standing());
  // Stood up from a steep face (where the paddler's height offset still lasts), then a second
  // and a half down the line.
  for (int i = 0; i < 75 && !Over(); ++i) {
    Trim();
    Step();
    const Transform& board = pp->surfboard->transform;
    const Vec3 deck = board.TransformPoint(Vec3(0, BoardDeckHeight(0), 0));
    EXPECT_GT(OverTheWater(deck, board.Up()), -kAwash) << "step " << i << ": the deck is under the water";
  }
}

TEST_P(FigureSeat, AFailedTakeOffLeavesTheRiderByHisBoard) {
  Load(3);
  // Nobody paddles: the face tips the board over and the take-off fails.
  for (int i = 0; i < 8 * kStepsPerSecond && !pp->wipeout; ++i) Step();
  ASSERT_TRUE(pp->wipeout);
  ASSERT_NE(pp->rig, nullptr);
  for (int i = 0; i < kStepsPerSecond / 4; ++i) {
    Step();
    const float apart = glm::length(pp->rig->transform.Position() - pp->surfboard->transform.Position());
    EXPECT_LT(apart, 2.5f) << "step " << i << ": the rider is " << apart << " from his board";
  }
}

INSTANTIATE_TEST_SUITE_P(FourSpots, FigureSeat,
                         ::testing::Values(Wave{"Pipeline", false}, Wave{"Peniche", true}, Wave{"BarraDaTijuca", false},
                                           Wave{"teahupoo", false}),
                         WaveName);

}  // namespace
}  // namespace kelpa::ride_play
