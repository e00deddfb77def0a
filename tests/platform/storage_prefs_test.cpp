// Stored preferences: typed values, explicit saves, and surviving crashes and damaged files.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game_test_env.h"
#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/json_io.h"
#include "platform/storage/prefs.h"
#include "temp_data_folder.h"

namespace kelpa {
namespace {

namespace fs = std::filesystem;

using test::ReadBytes;
using test::WriteBytes;

// Exercises the static Prefs store against a real prefs.json in a temporary folder. A typical test
// sets values in memory, saves, calls Restart to drop the memory and read the file again, then
// compares. The damage tests instead write bad bytes straight to the file and check the load
// status, the values that remain and the files left beside it. The store, the data folder and the
// captured log are process-wide, so they are reached through static calls while the fixture's
// members hold the folder and the log capture.
bool HasWarning(const std::string& text) {
  for (const Log::Entry& e : Log::Captured()) {
    if (e.level == LogLevel::Warning && e.text.find(text) != std::string::npos) return true;
  }
  return false;
}

// Each test gets its own data folder and an empty store.
class StoragePrefs : public ::testing::Test {
 protected:
  // What a restarted game would see.
  static void Restart() {
    // Without the Reset, reads could be answered by values still in memory and a save that lost
    // data would go unnoticed.
    Prefs::Reset();
    Prefs::Load();
  }
  // One set of values of every type, and a check that they all read back.
  static void StoreSample(int paidLeft) {
    // Changes memory only; the caller saves. paidLeft is the one value that varies, so it tells
    // which save a later read came from.
    Prefs::SetInt("PaidLeft", paidLeft);
    Prefs::SetFloat("Music", 0.8f);
    // The quotes need escaping in JSON and the Japanese letters need their UTF-8 bytes kept.
    Prefs::SetString("Name", "KAI \"the kid\" サーフ");
    // Holds both ends of the 32-bit range. The lowest is written as a subtraction because
    // 2147483648 does not fit an int, and std::array deduces its type only from elements of one
    // type.
    Prefs::SetIntArray("hiscores3", std::array{900, -5, 0, 2147483647, -2147483647 - 1});
    Prefs::SetStringArray("SlotNames", std::vector<std::string>{"KAI", "SLOT 2", "", "SLOT4"});
  }
  static void ExpectSample(int paidLeft) {
    EXPECT_EQ(Prefs::GetInt("PaidLeft"), paidLeft);
    // The defaults passed here differ from the stored values, so a missing key fails the check:
    // 1.0 against 0.8, and five zeros against the scores.
    EXPECT_EQ(Prefs::GetFloat("Music", 1.0f), 0.8f);
    EXPECT_EQ(Prefs::GetString("Name"), "KAI \"the kid\" サーフ");
    EXPECT_EQ(Prefs::GetIntArray("hiscores3", 0, 5),
              (std::vector<int>{900, -5, 0, 2147483647, -2147483647 - 1}));
    EXPECT_EQ(Prefs::GetStringArray("SlotNames"), (std::vector<std::string>{"KAI", "SLOT 2", "", "SLOT4"}));
  }
  // Members are initialised in declaration order: dir reads data, and file reads dir, so this
  // order must stay.
  test::TempDataFolder data{"kelpa_prefs"};
  const std::string dir = data.path();
  const std::string file = dir + "/prefs.json";
  test::LogCapture logCapture;
};

TEST_F(StoragePrefs, ValuesSurviveSaveAndRestart) {
  StoreSample(3);
  Prefs::SetIntArray("empty", std::vector<int>{});
  ASSERT_TRUE(Prefs::Save());
  Restart();
  ExpectSample(3);
  EXPECT_TRUE(Prefs::HasKey("empty"));
  // A stored empty array is a value, not a missing key, which would have read as five sevens.
  EXPECT_EQ(Prefs::GetIntArray("empty", 7, 5), std::vector<int>{});
}

TEST_F(StoragePrefs, FileIsCompactTypedJson) {
  Prefs::SetFloat("Music", 0.8f);
  Prefs::SetInt("SavedSlots", 5);
  ASSERT_TRUE(Prefs::Save());
  // The float is written as 0.8, not as the longer digits that 0.8f has once widened to a double.
  EXPECT_EQ(ReadBytes(file),
            "{\"Music\":{\"type\":\"float\",\"value\":0.8},\"SavedSlots\":{\"type\":\"int\",\"value\":5}}");
}

TEST_F(StoragePrefs, FloatsReadBackExactly) {
  // Includes a value without a finite decimal form (1/3) and the largest finite float. 16777217 is
  // 2^24 + 1, which a float cannot hold, so the array already contains 16777216.
  const float samples[] = {0.1f, 1.0f / 3.0f, -0.0f, 1e-30f, 3.4028235e38f, 16777217.0f, 0.05f};
  for (size_t i = 0; i < std::size(samples); ++i) Prefs::SetFloat("f" + std::to_string(i), samples[i]);
  ASSERT_TRUE(Prefs::Save());
  Restart();
  for (size_t i = 0; i < std::size(samples); ++i) {
    // 99 is none of the samples, so a lost key cannot pass.
    EXPECT_EQ(Prefs::GetFloat("f" + std::to_string(i), 99.0f), samples[i]) << samples[i];
  }
}

TEST_F(StoragePrefs, NothingIsWrittenBeforeSave) {
  StoreSample(1);
  // A deletion is a change as well, and it too must wait for a save.
  Prefs::DeleteKey("Music");
  EXPECT_FALSE(fs::exists(file));
  Restart();
  EXPECT_FALSE(Prefs::HasKey("PaidLeft"));
}

// The program's end commits what a writer left for the next commit, and writes nothing otherwise.
TEST_F(StoragePrefs, SaveIfChangedWritesOnlyChanges) {
  // Having nothing to write counts as success.
  EXPECT_TRUE(Prefs::SaveIfChanged());
  EXPECT_FALSE(fs::exists(file)) << "nothing was set";
  Prefs::SetInt("PaidLeft", 2);
  ASSERT_TRUE(Prefs::Save());
  Prefs::SetInt("PaidLeft", 1);  // a reserve board used, the commit left to the next writer
  ASSERT_TRUE(Prefs::SaveIfChanged());
  Restart();
  EXPECT_EQ(Prefs::GetInt("PaidLeft"), 1);
  const auto written = fs::last_write_time(file);
  // With the file gone, any write shows up as a new file. Only Restart and a read came after the
  // last save, so there is nothing to commit.
  std::filesystem::remove(file);
  EXPECT_TRUE(Prefs::SaveIfChanged());
  EXPECT_FALSE(fs::exists(file)) << "a read alone wrote the file (it was "
                                 << written.time_since_epoch().count() << ")";
  Prefs::DeleteKey("PaidLeft");
  ASSERT_TRUE(Prefs::SaveIfChanged());
  Restart();
  EXPECT_FALSE(Prefs::HasKey("PaidLeft"));
}

TEST_F(StoragePrefs, ASetBeforeAnyReadKeepsTheOtherStoredValues) {
  StoreSample(1);
  ASSERT_TRUE(Prefs::Save());
  // No Load follows, so the set itself has to bring in the stored values first. Otherwise the save
  // would write PaidLeft alone and drop the rest.
  Prefs::Reset();
  Prefs::SetInt("PaidLeft", 2);  // the first call of a run is a write
  ASSERT_TRUE(Prefs::Save());
  Restart();
  ExpectSample(2);
}

TEST_F(StoragePrefs, WrongTypeOrMissingReadsTheDefault) {
  Prefs::SetInt("i", 4);
  Prefs::SetFloat("f", 0.5f);
  Prefs::SetString("s", "x");
  Prefs::SetIntArray("ia", std::array{1, 2});
  Prefs::SetStringArray("sa", std::vector<std::string>{"a"});
  // Reads every key through the four getters of other types, and "absent" through all five.
  for (const char* key : {"i", "f", "s", "ia", "sa", "absent"}) {
    std::string k = key;
    SCOPED_TRACE(k);
    if (k != "i") {
      EXPECT_EQ(Prefs::GetInt(key, -7), -7);
    }
    if (k != "f") {
      EXPECT_EQ(Prefs::GetFloat(key, 0.25f), 0.25f);
    }
    if (k != "s") {
      EXPECT_EQ(Prefs::GetString(key, "dflt"), "dflt");
    }
    if (k != "ia") {
      // The default is a value and a length: 3 and 2 give {3, 3}.
      EXPECT_EQ(Prefs::GetIntArray(key, 3, 2), (std::vector<int>{3, 3}));
    }
    if (k != "sa") {
      EXPECT_EQ(Prefs::GetStringArray(key, "SLOT", 1), std::vector<std::string>{"SLOT"});
    }
  }
  EXPECT_EQ(Prefs::GetIntArray("hiscores0", 0, 5), std::vector<int>(5, 0));
  EXPECT_EQ(Prefs::GetStringArray("SlotNames"), std::vector<std::string>{});
}

TEST_F(StoragePrefs, ASetReplacesAValueOfAnotherType) {
  Prefs::SetFloat("LowLevel", 1.0f);
  Prefs::SetInt("LowLevel", 1);
  // A key holds one value of one type. The float 1.0 is gone, so the float read below returns its
  // default 0.
  EXPECT_EQ(Prefs::GetInt("LowLevel", 0), 1);
  EXPECT_EQ(Prefs::GetFloat("LowLevel", 0.0f), 0.0f);
}

TEST_F(StoragePrefs, DeletionsAreSavedToo) {
  StoreSample(1);
  ASSERT_TRUE(Prefs::Save());
  Prefs::DeleteKey("Music");
  // Deleting a key that was never set must not disturb the save that follows.
  Prefs::DeleteKey("NeverSet");
  ASSERT_TRUE(Prefs::Save());
  Restart();
  EXPECT_FALSE(Prefs::HasKey("Music"));
  EXPECT_TRUE(Prefs::HasKey("PaidLeft"));
  Prefs::DeleteAll();
  ASSERT_TRUE(Prefs::Save());
  Restart();
  EXPECT_FALSE(Prefs::HasKey("PaidLeft"));
}

TEST_F(StoragePrefs, NonFiniteFloatIsRefused) {
  Prefs::SetFloat("Music", 0.5f);
  // JSON has no way to write NaN. The refused set leaves the earlier 0.5 in place and logs the
  // key.
  Prefs::SetFloat("Music", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Prefs::GetFloat("Music", 1.0f), 0.5f);
  EXPECT_TRUE(Log::Contains("Music"));
}

// A crash while saving: prefs.json.tmp is half written, and may or may not have been renamed yet.
TEST_F(StoragePrefs, ACrashWhileSavingLeavesTheLastSavedValues) {
  StoreSample(1);
  ASSERT_TRUE(Prefs::Save());
  StoreSample(2);
  ASSERT_TRUE(Prefs::Save());  // prefs.json holds 2, prefs.json.bak holds 1

  // The text stops inside the word "value". Loading must pass over the leftover, since prefs.json
  // beside it is whole.
  WriteBytes(file + ".tmp", "{\"PaidLeft\":{\"type\":\"int\",\"val");
  Restart();
  ExpectSample(2);

  // The instant between keeping the .bak and renaming the tmp into place.
  fs::remove(file);
  Restart();
  // The backup is one save older, so PaidLeft goes back from 2 to 1.
  ExpectSample(1);
  EXPECT_TRUE(Log::Contains(file + ".bak"));

  Prefs::SetInt("PaidLeft", 4);
  // This save starts without a prefs.json and with the stale .tmp still there; it must replace the
  // one and leave nothing of the other.
  ASSERT_TRUE(Prefs::Save());
  EXPECT_FALSE(fs::exists(file + ".tmp"));
  Restart();
  EXPECT_EQ(Prefs::GetInt("PaidLeft"), 4);
}

// A damaged prefs.json, with and without a good backup: kept aside, never fatal, never lost on save.
struct DamagedCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique.
  const char* name;
  std::string contents;
  bool goodBackup;
};

// gtest finds this by overload lookup and prints the short name for a failing case instead of the
// struct's raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.name;
}

// Adds the parameter in a subclass, so the plain tests of the base fixture need none.
class StoragePrefsDamaged : public StoragePrefs, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(StoragePrefsDamaged, IsMovedAsideAndTheBackupOrDefaultsAreUsed) {
  const DamagedCase& c = GetParam();
  if (c.goodBackup) {
    StoreSample(1);
    ASSERT_TRUE(Prefs::Save());
    ASSERT_TRUE(Prefs::Save());  // the second save makes the .bak
    // Drops the values from memory so that Load has to face the damaged file.
    Prefs::Reset();
  }
  WriteBytes(file, c.contents);

  const ReadStatus status = Prefs::Load();

  // A good backup makes the load a success; Corrupt is for when no copy can be used.
  EXPECT_EQ(status, c.goodBackup ? ReadStatus::Ok : ReadStatus::Corrupt);
  EXPECT_EQ(ReadBytes(file + ".corrupt"), c.contents);
  EXPECT_TRUE(HasWarning(file + ".corrupt"));
  if (!c.goodBackup) {
    EXPECT_TRUE(HasWarning("default"));
  }
  if (c.goodBackup) {
    ExpectSample(1);
  } else {
    EXPECT_EQ(Prefs::GetFloat("Music", 1.0f), 1.0f);
    EXPECT_EQ(Prefs::GetIntArray("hiscores3", 0, 5), std::vector<int>(5, 0));
  }

  Prefs::SetInt("Launched", 1);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_EQ(ReadBytes(file + ".corrupt"), c.contents) << "the damaged file is kept";
  Restart();
  EXPECT_EQ(Prefs::GetInt("Launched"), 1);
}

// The nested case closes all its brackets, so only its depth is wrong. The large case is well
// formed too, but its string alone has kMaxStoredFileBytes letters, and the text around it takes
// the file over the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoragePrefsDamaged,
    ::testing::Values(DamagedCase{"Truncated", "{\"Music\":{\"type\":\"flo", false},
                      DamagedCase{"NotAnObject", "[1,2,3]", false},
                      DamagedCase{"Zeros", std::string(64, '\0'), false},
                      // Would overflow the stack in every recursive walk of it.
                      DamagedCase{"NestedTooDeep",
                                  "{\"x\":" + std::string(50000, '[') + std::string(50000, ']') + "}", false},
                      DamagedCase{"LargerThanAnyPrefs",
                                  "{\"x\":{\"type\":\"string\",\"value\":\"" +
                                      std::string(kMaxStoredFileBytes, 'a') + "\"}}",
                                  true},
                      DamagedCase{"TruncatedWithBackup", "{\"Mus", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoragePrefs, BadEntriesAreDroppedAndTheRestLoads) {
  // Starts with a UTF-8 byte order mark, which must be skipped. Big is 2^32, which would wrap to 0
  // in 32 bits, and Half would be cut to 0. Huge fits a double but not a float, whose limit is
  // about 3.4e38; Overflow is past a double too. SE is a whole number, which is still a valid
  // float.
  WriteBytes(file,
             "\xEF\xBB\xBF{\"PaidLeft\":{\"type\":\"int\",\"value\":2},"
             "\"Big\":{\"type\":\"int\",\"value\":4294967296},"
             "\"Half\":{\"type\":\"int\",\"value\":0.5},"
             "\"Music\":{\"type\":\"float\",\"value\":\"loud\"},"
             "\"Mixed\":{\"type\":\"intArray\",\"value\":[1,\"2\"]},"
             "\"Odd\":{\"type\":\"colour\",\"value\":1},"
             "\"Bare\":7,"
             "\"Huge\":{\"type\":\"float\",\"value\":1e39},"
             "\"Overflow\":{\"type\":\"float\",\"value\":1e400},"
             "\"Long\":{\"type\":\"int\",\"value\":\"" +
                 std::string(100000, 'z') +
                 "\"},"
                 "\"SE\":{\"type\":\"float\",\"value\":1}}");
  EXPECT_EQ(Prefs::Load(), ReadStatus::Ok);
  EXPECT_EQ(Prefs::GetInt("PaidLeft"), 2);
  EXPECT_EQ(Prefs::GetFloat("SE", 0.0f), 1.0f);
  for (const char* dropped : {"Big", "Half", "Music", "Huge", "Overflow", "Long", "Mixed", "Odd", "Bare"}) {
    EXPECT_FALSE(Prefs::HasKey(dropped)) << dropped;
    EXPECT_TRUE(Log::Contains(std::string("\"") + dropped + "\"")) << dropped;
  }
  for (const Log::Entry& e : Log::Captured()) {
    // Long carries 100000 letters, which would flood the log if quoted in full.
    EXPECT_LT(e.text.size(), 400u) << "a dropped value is quoted cut short";
  }
  // The file as a whole parsed, so it stays where it is.
  EXPECT_FALSE(fs::exists(file + ".corrupt"));
}

TEST_F(StoragePrefs, ResetFollowsANewDataFolder) {
  Prefs::SetInt("PaidLeft", 1);
  ASSERT_TRUE(Prefs::Save());
  std::string other = dir + "/other";
  DataFolder::Set(other);
  // The value saved in the old folder must not carry over: after the Reset the store looks in the
  // new folder, which has no prefs.json.
  Prefs::Reset();
  EXPECT_EQ(Prefs::FilePath(), other + "/prefs.json");
  EXPECT_FALSE(Prefs::HasKey("PaidLeft"));
}

}  // namespace
}  // namespace kelpa
