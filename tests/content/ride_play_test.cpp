// The ride as a surfer expects it at every spot, with the spot's own values, on waves breaking
// either way (mirror mode flips every wave): the take-off zone steepens under a paddling surfer,
// nine strokes at the right moment stand the surfer up, the face carries the surfer down the line
// ahead of the break, and the break catches a surfer who stalls too long.
#include "ride_play_fixture.h"

namespace kelpa::ride_play {
namespace {

using TakeOff = RidePlay;
using Riding = RidePlay;

TEST_P(TakeOff, TheTakeOffZoneSteepensUnderAPaddlingSurfer) {
  Load();
  const float flat = Tilt();
  float steepest = flat;
  int state = 0;
  for (int i = 0; i < 6 * kStepsPerSecond && !Over(); ++i) {
    Step();
    steepest = std::max(steepest, Tilt());
    state = std::max(state, pp->waveState);
  }
  EXPECT_LT(flat, 10) << "the surfer waits on flat water";
  EXPECT_GT(steepest, 25) << "the face never tipped the board far enough to take off";
  EXPECT_GT(state, 0) << "the wave never stood up under the surfer";
  EXPECT_EQ(pp->surferState, PlayerPhysic::STATE_PADDLE) << "nobody paddled, nobody stands";
}

TEST_P(TakeOff, TheLastStrokeAtTheRightMomentStandsTheSurferUp) {
  Load();
  ASSERT_TRUE(StrokesShortOfOne()) << "the strokes short of one stood the surfer up";
  ASSERT_TRUE(WaitForTilt(27, 6)) << "the face never tipped the board";
  EXPECT_FALSE(Standing()) << "one stroke short is not enough, however steep the face";
  Stroke();
  Steps(3);
  EXPECT_TRUE(Standing());
  EXPECT_FALSE(Over());
  EXPECT_TRUE(pp->takeoff);
}

TEST_P(Riding, TheFaceCarriesTheSurferDownTheLineAheadOfTheBreak) {
  Load();
  ASSERT_TRUE(StrokesShortOfOne());
  ASSERT_TRUE(WaitForTilt(27, 6));
  Stroke();
  Steps(3);
  ASSERT_TRUE(Standing());
  for (int i = 0; i < 6 * kStepsPerSecond && !Over(); ++i) {
    Trim();
    Step();
  }
  EXPECT_FALSE(Over()) << (pp->wipeout ? "wiped out" : "pulled out") << " at " << DownTheLine()
                       << " units down the line";
  EXPECT_GT(DownTheLine(), 25) << "six seconds on the face should carry the surfer down the line";
  // Not where the wave has collapsed: before a hollow section's last stage, or a mellow section's.
  const int s = pp->waveState;
  EXPECT_TRUE(s < 400 || (s > 500 && s < 900))
      << "state " << s << ": the surfer should ride ahead of the broken part";
}

TEST_P(Riding, TheBreakCatchesASurferWhoStallsTooLong) {
  Load();
  ASSERT_TRUE(StrokesShortOfOne());
  ASSERT_TRUE(WaitForTilt(27, 6));
  Stroke();
  Steps(3);
  ASSERT_TRUE(Standing());
  Hold(b, true);
  int caught = 0;  // the deepest wave state the staller saw
  for (int i = 0; i < 20 * kStepsPerSecond && !Over(); ++i) {
    Step();
    caught = std::max(caught, pp->waveState);
  }
  EXPECT_TRUE(Over()) << "twenty seconds of stalling and the wave still has not caught the surfer";
  EXPECT_GE(caught, 241) << "the ride should end where the wave breaks over the surfer";
  EXPECT_LT(DownTheLine(), 20) << "a stalling surfer stays where the break comes";
}

INSTANTIATE_TEST_SUITE_P(EveryWaveBothWays, TakeOff, ::testing::ValuesIn(EveryWaveBothWays()), WaveName);
INSTANTIATE_TEST_SUITE_P(EveryWaveBothWays, Riding, ::testing::ValuesIn(EveryWaveBothWays()), WaveName);

}  // namespace
}  // namespace kelpa::ride_play
