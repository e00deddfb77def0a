// A program killed at any moment of saving leaves every file as its old or its new version: a child
// process saves a slot, its roster and the prefs in a loop, each save a new generation, and is killed
// with SIGKILL after a random delay, over and over.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <random>
#include <string>

#include "game_test_env.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/file_io.h"
#include "platform/storage/json_io.h"
#include "platform/storage/prefs.h"
#include "temp_data_folder.h"

namespace kelpa {
namespace {

constexpr int kKills = 150;

// The generation a save file holds, read as the game would (the .bak when the file is damaged or
// missing); nullopt when no good copy is left.
std::optional<int> SavedGeneration(const std::string& path) {
  std::optional<int> gen;
  const ReadResult read = ReadFileChecked(path, [&](const std::string& bytes) {
    const auto j = ParseJson(bytes);
    if (!j || !j->is_object() || !(*j)["gen"].is_number_integer()) return false;
    gen = (*j)["gen"].get<int>();
    return true;
  });
  if (read.status != ReadStatus::Ok) return std::nullopt;
  return gen;
}

[[noreturn]] void SaveForever(int from, const std::string& slot, const std::string& roster, int started) {
  alarm(20);  // never outlives a test that lost track of it
  Prefs::Reset();
  // The delay before the kill counts from here, not from a fork that a sanitizer makes slow.
  if (::write(started, "s", 1) != 1) _exit(3);
  for (int gen = from;; ++gen) {
    WriteJsonFile(slot, {{"gen", gen}, {"padding", std::string(200, 's')}});
    WriteJsonFile(roster, {{"gen", gen}, {"padding", std::string(4000, 'r')}});
    Prefs::SetInt("gen", gen);
    Prefs::SetString("padding", std::string(1000, 'p'));
    Prefs::Save();
  }
}

TEST(StorageKill, EveryFileIsTheOldOrTheNewVersionAfterASigkill) {
  test::LogCapture quiet;
  test::TempDataFolder data{"kelpa_kill"};
  const std::string slot = DataFolder::StoragePath() + "/Slot0";
  const std::string roster = DataFolder::StoragePath() + "/surfers_data0";
  std::mt19937 random(20);
  std::uniform_int_distribution<int> delayMicros(0, 30000);
  int last = 0;  // no file may go back before the generation the last kill left
  int killedMidWay = 0;
  bool everSaved = false;
  for (int kill = 0; kill < kKills; ++kill) {
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(last + 1, slot, roster, started[1]);
    char byte = 0;
    ASSERT_EQ(::read(started[0], &byte, 1), 1);
    ::close(started[0]);
    ::close(started[1]);
    usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";

    Prefs::Reset();
    const ReadStatus prefs = Prefs::Load();
    const int prefsGen = Prefs::GetInt("gen", -1);
    const std::optional<int> slotGen = SavedGeneration(slot);
    const std::optional<int> rosterGen = SavedGeneration(roster);
    everSaved |= prefsGen >= 0;  // all three written once: from now on none may be lost
    if (everSaved) {
      SCOPED_TRACE("kill " + std::to_string(kill));
      ASSERT_TRUE(slotGen);
      ASSERT_TRUE(rosterGen);
      ASSERT_NE(prefs, ReadStatus::Corrupt);
      EXPECT_GE(*slotGen, last);
      // Saved in this order, so a later file is at most one save behind an earlier one.
      EXPECT_TRUE(*rosterGen == *slotGen || *rosterGen == *slotGen - 1) << *slotGen << " " << *rosterGen;
      EXPECT_TRUE(prefsGen == *rosterGen || prefsGen == *rosterGen - 1) << *rosterGen << " " << prefsGen;
      killedMidWay += *rosterGen != *slotGen || prefsGen != *rosterGen;
      last = std::max({last, prefsGen, 0});
    }
  }
  EXPECT_GT(last, 0) << "no save completed: the delays are too short to test anything";
  RecordProperty("generations", last);
  RecordProperty("killedBetweenFiles", killedMidWay);
}

}  // namespace
}  // namespace kelpa
