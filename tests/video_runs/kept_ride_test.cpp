// Every ride is kept in <data>/replays, and any kept ride plays again from its own start (here the
// second ride of a run, which starts from whatever the first left behind) into a video.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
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

// The scores the game logs as each ride ends, in order.
std::vector<std::string> RideTotals(const std::string& log) {
  std::vector<std::string> totals;
  const std::regex total("total score=(-?[0-9]+)");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), total); it != std::sregex_iterator(); ++it)
    totals.push_back((*it)[1]);
  return totals;
}

TEST(KeptRide, PlaysAgainFromItsStartIntoAVideo) {
  TempFolder folder("kelpa_kept_ride");
  const std::string dir = folder.path();
  // Seed 8: two rides of about 13 s each (after the paddling) in the first 45 s.
  ASSERT_EQ(RunGame({"--bot", "--scene", "Ocean1", "--seed", "8", "--seconds", "45", "--no-render",
                     "--data-dir", dir + "/live", "--log", dir + "/live.log"},
                    dir + "/live.out"),
            0);
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(dir + "/live/replays"))
    if (entry.path().extension() == ".replay") kept.push_back(entry.path().string());
  std::sort(kept.begin(), kept.end());
  ASSERT_GE(kept.size(), 2u);
  for (const std::string& replay : kept)
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(replay).replace_extension(".json"))) << replay;
  const std::vector<std::string> liveTotals = RideTotals(ReadAll(dir + "/live.log"));
  ASSERT_GE(liveTotals.size(), 2u);

  std::smatch steps;
  const std::string secondRide = ReadAll(kept[1]);
  ASSERT_TRUE(std::regex_search(secondRide, steps, std::regex("ride ([0-9]+)")));
  const double seconds = std::stoi(steps[1]) * 0.02;
  const std::string video = dir + "/second.mp4";
  ASSERT_EQ(RunGame({"--replay", kept[1], "--seconds", std::to_string(seconds), "--size", "320x180",
                     "--data-dir", dir + "/later", "--log", dir + "/later.log", "--record", video},
                    dir + "/later.out"),
            0)
      << ReadAll(dir + "/later.out");
  const std::vector<std::string> laterTotals = RideTotals(ReadAll(dir + "/later.log"));
  ASSERT_EQ(laterTotals.size(), 1u) << ReadAll(dir + "/later.log");
  EXPECT_EQ(laterTotals[0], liveTotals[1]) << "the replayed ride scored otherwise";
  // Played back, a ride is not kept again.
  EXPECT_FALSE(std::filesystem::exists(dir + "/later/replays"));

  const VideoProbe probe = ProbeVideo(video);
  ASSERT_EQ(probe.error, "");
  EXPECT_NEAR(probe.VideoSeconds(), seconds, 0.5);
  EXPECT_NEAR(probe.audioSeconds, seconds, 0.5);
}

}  // namespace
}  // namespace kelpa::test
