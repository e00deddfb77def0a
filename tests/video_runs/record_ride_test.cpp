// A headless bot ride recorded with --record and read back as a player would read it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "temp_data_folder.h"
#include "video/video_probe.h"
#include "video_runs/run_game.h"

namespace kelpa::test {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One short ride shared by the checks below: 640 x 360 makes a 320 x 180 video.
class RecordedRide : public ::testing::Test {
 protected:
  static constexpr double kSeconds = 7;

  static void SetUpTestSuite() {
    folder = new TempFolder("kelpa_record");
    video = folder->path() + "/ride.mp4";
    log = folder->path() + "/run.log";
    status = RunGame({"--bot", "--scene", "Ocean1", "--seed", "5", "--seconds", "7", "--size", "640x360",
                      "--data-dir", folder->path() + "/data", "--record", video},
                     log);
    probe = ProbeVideo(video);
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }

  static inline TempFolder* folder = nullptr;
  static inline std::string video, log;
  static inline int status = -1;
  static inline VideoProbe probe;
};

// What a player's video player reads: the streams, the size, the rate and length of the ride
// without a gap, a key frame every 3 s, and the ride's sound (the bot's run records the effects
// as they play, the wave's roar among them).
TEST_F(RecordedRide, ReadsBackAsTheRide) {
  ASSERT_EQ(status, 0) << ReadAll(log);
  ASSERT_EQ(probe.error, "");
  EXPECT_EQ(probe.videoStreams, 1);
  EXPECT_EQ(probe.audioStreams, 1);
  EXPECT_EQ(probe.videoCodec, "h264");
  EXPECT_EQ(probe.audioCodec, "aac");
  EXPECT_EQ(probe.width, 320);
  EXPECT_EQ(probe.height, 180);
  EXPECT_EQ(probe.sampleRate, 44100);
  EXPECT_EQ(probe.channels, 2);

  EXPECT_NEAR(probe.frameRate, 30, 0.5);
  EXPECT_NEAR(probe.VideoSeconds(), kSeconds, 0.5);
  EXPECT_NEAR(probe.audioSeconds, kSeconds, 0.5);
  ASSERT_GT(probe.frameTimes.size(), 2u);
  for (size_t i = 1; i < probe.frameTimes.size(); ++i)
    ASSERT_NEAR(probe.frameTimes[i] - probe.frameTimes[i - 1], 1.0 / 30, 1e-3) << "frame " << i;

  ASSERT_EQ(probe.keyTimes.size(), 3u);
  for (size_t i = 0; i < probe.keyTimes.size(); ++i) EXPECT_NEAR(probe.keyTimes[i], 3.0 * i, 0.05);

  ASSERT_FALSE(probe.loudness.empty());
  const auto loud =
      std::count_if(probe.loudness.begin(), probe.loudness.end(), [](float rms) { return rms > 0.005f; });
  EXPECT_GT(static_cast<size_t>(loud), probe.loudness.size() / 2)
      << "loudest " << *std::max_element(probe.loudness.begin(), probe.loudness.end());
}

}  // namespace
}  // namespace kelpa::test
