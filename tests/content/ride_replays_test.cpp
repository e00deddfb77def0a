// The replays folder: a ride is written with what it started from, and the folder keeps the last
// rides and every personal best.

#include "content/ride_replays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_test_env.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace kelpa::test {
namespace {

class RideReplaysTest : public ::testing::Test {
 protected:
  RideReplaysTest() { env.UseDataFolder("kelpa_ride_replays"); }
  ~RideReplaysTest() override { RideReplays::SetKeeping(false); }

  // A kept ride of earlier, older than any written now (the names begin with the time).
  void Earlier(int n, int score, bool best) {
    const std::string base = RideReplays::Folder() + "/ride-20200101-000000-" + std::to_string(100 + n);
    std::ofstream(base + ".json") << R"({"scene": "Ocean1", "score": )" << score << R"(, "best": )"
                                  << (best ? "true" : "false") << "}\n";
    std::ofstream(base + ".replay") << "x\n";
  }
  std::vector<std::string> Kept() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(RideReplays::Folder()))
      if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // One ride of a few steps, as a ride scene would make it.
  void Ride(int score) {
    RideReplays::BeginRide("Ocean1");
    engine.Build([] { GameObject::Create("InputRecorder")->AddComponent<InputRecorder>(); });
    engine.RunFrames(6);
    RideReplays::NoteScore(score);
    RideReplays::Flush();
  }

  GameTestEnv env;
  InputReset input;
  Engine engine;
};

TEST_F(RideReplaysTest, KeepsTheLastRidesAndEveryPersonalBest) {
  std::filesystem::create_directories(RideReplays::Folder());
  // 22 earlier rides; the first was a personal best of 500.
  for (int n = 0; n < 22; ++n) Earlier(n, n == 0 ? 500 : 100, n == 0);
  RideReplays::SetKeeping(true);
  Ride(450);  // not above 500: no best

  const std::vector<std::string> kept = Kept();
  ASSERT_EQ(kept.size(), 21u) << "the 20 last and the best: " << ::testing::PrintToString(kept);
  EXPECT_EQ(kept[0], "ride-20200101-000000-100") << "the personal best stays";
  EXPECT_EQ(kept[1], "ride-20200101-000000-103") << "the oldest of the last 20";
  EXPECT_EQ(kept.back() + ".replay", std::filesystem::path(RideReplays::LastWritten()).filename().string());
  EXPECT_FALSE(std::filesystem::exists(RideReplays::Folder() + "/ride-20200101-000000-102.replay"));

  Ride(501);  // the new best: kept for good
  std::ifstream json(std::filesystem::path(RideReplays::LastWritten()).replace_extension(".json"));
  const std::string text((std::istreambuf_iterator<char>(json)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"best\": true"), std::string::npos) << text;
}

// What a kept ride started from comes back as it was, the random generator's whole state with it.
TEST_F(RideReplaysTest, AKeptRideStartsFromWhereItBegan) {
  Random::Seed(4711);
  Random::Range(0, 100);
  const Random::State before = Random::GetState();
  Global::mirror = true;
  Global::roundNo = 2;
  Global::powerMax = 0.6f;
  RideReplays::SetKeeping(true);
  Ride(300);
  ASSERT_FALSE(RideReplays::LastWritten().empty());

  RideReplays::Start start;
  std::string error;
  ASSERT_TRUE(RideReplays::LoadStart(RideReplays::LastWritten(), &start, &error)) << error;
  EXPECT_EQ(start.scene, "Ocean1");
  EXPECT_TRUE(std::equal(std::begin(start.random.s), std::end(start.random.s), std::begin(before.s)));
  EXPECT_EQ(start.random.seed, 4711u);
  EXPECT_TRUE(start.mirror);
  EXPECT_EQ(start.roundNo, 2);
  EXPECT_FLOAT_EQ(start.powerMax, 0.6f);
  EXPECT_EQ(start.managers, "none");

  // A replay of a whole run has no start beside it; a damaged one is refused with its reason.
  EXPECT_FALSE(RideReplays::LoadStart(env.DataFolderPath() + "/run.replay", &start, &error));
  EXPECT_EQ(error, "");
  std::ofstream(std::filesystem::path(RideReplays::LastWritten()).replace_extension(".json"))
      << "{\"scene\": 1}";
  EXPECT_FALSE(RideReplays::LoadStart(RideReplays::LastWritten(), &start, &error));
  EXPECT_NE(error.find("random"), std::string::npos) << error;
}

}  // namespace
}  // namespace kelpa::test
