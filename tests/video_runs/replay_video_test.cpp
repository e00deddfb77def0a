// A video made after the fact: a bot ride recorded with its buttons and its video, then the
// buttons replayed headless into a second video, which must show the same ride frame for frame.

#include <gtest/gtest.h>

#include "temp_data_folder.h"
#include "video/video_probe.h"
#include "video_runs/run_game.h"

namespace kelpa::test {
namespace {

TEST(ReplayVideo, MatchesTheRecordedRideFrameForFrame) {
  TempFolder folder("kelpa_replay_video");
  const std::string dir = folder.path();
  const std::vector<std::string> ride = {"--scene",   "Ocean1", "--seed", "7",
                                         "--seconds", "5",      "--size", "320x180"};
  std::vector<std::string> live = ride;
  live.insert(live.end(), {"--bot", "--data-dir", dir + "/live", "--record-input", dir + "/ride.replay",
                           "--record", dir + "/live.mp4"});
  ASSERT_EQ(RunGame(live, dir + "/live.log"), 0);
  std::vector<std::string> later = ride;
  later.insert(later.end(), {"--data-dir", dir + "/later", "--replay", dir + "/ride.replay", "--record",
                             dir + "/later.mp4"});
  ASSERT_EQ(RunGame(later, dir + "/later.log"), 0);

  const VideoProbe a = ProbeVideo(dir + "/live.mp4"), b = ProbeVideo(dir + "/later.mp4");
  ASSERT_EQ(a.error, "");
  ASSERT_EQ(b.error, "");
  EXPECT_EQ(a.frameTimes.size(), b.frameTimes.size());
  EXPECT_NEAR(a.audioSeconds, b.audioSeconds, 0.05);

  // The upper part of the picture: the ride buttons below show the bot's presses only live.
  const std::vector<int> frames = {10, 45, 90, 140};
  int width = 0, height = 0;
  const auto liveFrames = DecodeFrames(dir + "/live.mp4", frames, &width, &height);
  const auto laterFrames = DecodeFrames(dir + "/later.mp4", frames);
  const int rows = height * 3 / 5;
  for (size_t i = 0; i < frames.size(); ++i) {
    ASSERT_FALSE(liveFrames[i].empty()) << "frame " << frames[i];
    EXPECT_LT(MeanDifference(liveFrames[i], laterFrames[i], width, rows), 0.5) << "frame " << frames[i];
  }
  // A frame of another moment differs plainly, so the match above says something.
  EXPECT_GT(MeanDifference(liveFrames[1], laterFrames[3], width, rows), 2.0);
}

}  // namespace
}  // namespace kelpa::test
