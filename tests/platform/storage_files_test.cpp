// The data folder, atomic writes, damage-aware reads and the JSON helpers.

#include <gtest/gtest.h>
#include <stdlib.h>    // setenv
#include <sys/stat.h>  // mkfifo

#include <filesystem>
#include <optional>
#include <string>

#include "game_test_env.h"
#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/file_io.h"
#include "platform/storage/json_io.h"
#include "temp_data_folder.h"

namespace kelpa {
namespace {

namespace fs = std::filesystem;

using test::ReadBytes;
using test::WriteBytes;

// Each test gets a temporary folder and a log capture of its own, so neither files nor log lines
// carry over from one test to the next.
class StorageFileIo : public ::testing::Test {
 protected:
  test::LogCapture logCapture;
  test::TempFolder dir{"kelpa_storage"};
  // Has to stay below dir: members are initialised in the order they are declared, and this path
  // is built from the folder.
  std::string file = dir / "Slot0";
};

TEST_F(StorageFileIo, WriteKeepsThePreviousFileAsBakAndLeavesNoTmp) {
  ASSERT_TRUE(WriteFileAtomic(file, "first"));
  EXPECT_EQ(ReadBytes(file), "first");
  EXPECT_FALSE(fs::exists(file + ".bak"));

  ASSERT_TRUE(WriteFileAtomic(file, "second"));
  ASSERT_TRUE(WriteFileAtomic(file, "third"));
  EXPECT_EQ(ReadBytes(file), "third");
  EXPECT_EQ(ReadBytes(file + ".bak"), "second");
  EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST_F(StorageFileIo, LeftoverTmpFromACrashIsWrittenOverCompletely) {
  // Far longer than the three bytes written next, so a write that reused the file without emptying
  // it would leave a tail of x behind "new".
  WriteBytes(file + ".tmp", std::string(4096, 'x'));
  ASSERT_TRUE(WriteFileAtomic(file, "new"));
  EXPECT_EQ(ReadBytes(file), "new");
  EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST_F(StorageFileIo, WriteThatCannotHappenFailsNamingTheFileAndKeepsThePrevious) {
  ASSERT_TRUE(WriteFileAtomic(file, "kept"));
  // The tmp name taken by a folder: the new bytes have nowhere to go.
  fs::create_directory(file + ".tmp");
  EXPECT_FALSE(WriteFileAtomic(file, "lost"));
  EXPECT_EQ(ReadBytes(file), "kept");
  // Stops the test here if nothing was logged, because back() on an empty list is undefined.
  ASSERT_FALSE(Log::Captured().empty());
  EXPECT_EQ(Log::Captured().back().level, LogLevel::Error);
  EXPECT_TRUE(Log::Contains(file));
}

TEST_F(StorageFileIo, ALinkPlantedAtTheTmpNameIsNeverWrittenThrough) {
  const std::string target = dir / "elsewhere";
  WriteBytes(target, "precious");
  // The link sits where the write puts its temporary bytes. Opening that name and following the
  // link would overwrite the target, and renaming it into place would turn the save itself into a
  // link; the checks below cover both.
  fs::create_symlink(target, file + ".tmp");
  ASSERT_TRUE(WriteFileAtomic(file, "saved"));
  EXPECT_EQ(ReadBytes(target), "precious");
  EXPECT_EQ(ReadBytes(file), "saved");
  EXPECT_FALSE(fs::is_symlink(file));
  // symlink_status looks at the link itself. A plain exists follows it, and would report a
  // dangling link as absent.
  EXPECT_FALSE(fs::exists(fs::symlink_status(file + ".tmp")));
}

// Only regular files of a bounded size are read, and nothing blocks on a FIFO.
TEST_F(StorageFileIo, OnlyBoundedRegularFilesAreRead) {
  const std::string fifo = dir / "fifo";
  // Nobody opens the other end, so a plain blocking open for reading would wait for ever and hang
  // the test instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  // The limit passed below is 100 bytes and is inclusive: 100 bytes are read whole and 101 are
  // refused, not cut short.
  WriteBytes(dir / "exact", std::string(100, 'x'));
  WriteBytes(dir / "over", std::string(101, 'x'));
  fs::create_symlink(dir / "exact", dir / "link");
  struct Case {
    std::string path;
    const char* error;  // null: read whole
  } cases[] = {
      {fifo, "is not a regular file"},
      {dir / "folder", "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {dir / "missing", "No such file or directory"},
      {dir / "over", "is larger than 100 bytes"},
      {dir / "exact", nullptr},
      {dir / "link", nullptr},  // through a link the player made: still a regular file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    const std::optional<std::string> bytes = ReadRegularFile(c.path, 100, &error);
    if (c.error) {
      EXPECT_FALSE(bytes);
      EXPECT_EQ(error, c.error);
    } else {
      ASSERT_TRUE(bytes) << error;
      EXPECT_EQ(*bytes, std::string(100, 'x'));
    }
  }

  // A save that is not a regular file is damage like any other: moved aside, the backup used.
  const std::string slot = dir / "Slot1";
  WriteBytes(slot + ".bak", "ok good");
  // No validity check is passed to the read below, so the slot is turned down for its type and not
  // for its contents.
  ASSERT_EQ(::mkfifo(slot.c_str(), 0600), 0);
  const ReadResult r = ReadFileChecked(slot, {});
  EXPECT_EQ(r.status, ReadStatus::Ok);
  EXPECT_TRUE(r.fromBackup);
  // Only the type is looked at, since reading a FIFO could block. That it is still a FIFO shows
  // that the file itself was moved, not its contents copied.
  EXPECT_EQ(fs::status(slot + ".corrupt").type(), fs::file_type::fifo);
  EXPECT_TRUE(Log::Contains("is not a regular file"));
}

TEST_F(StorageFileIo, WriteCreatesAMissingFolder) {
  // Two levels of folder are missing, so creating only the direct parent would not be enough.
  std::string nested = dir / "storage/deeper/Slot1";
  ASSERT_TRUE(WriteFileAtomic(nested, "x"));
  EXPECT_EQ(ReadBytes(nested), "x");
}

// What a read finds on disk and what it must make of it. Good contents start with "ok".
struct ReadCase {
  const char* name;
  // An empty optional means the file is not there at all, while an empty string means it exists
  // with no bytes in it. The two end differently: the first can be Missing, the second counts as
  // damage.
  std::optional<std::string> main, bak, tmp;
  ReadStatus status;
  // Compared only when the status is Ok.
  std::string bytes;
  bool fromBackup;
  std::optional<std::string> corruptAfter;  // contents of NAME.corrupt afterwards
  std::optional<std::string> mainAfter;     // contents of NAME afterwards
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of a
// raw dump of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

// StorageFileIo already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class StorageReadChecked : public StorageFileIo, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(StorageReadChecked, FindsTheGoodCopyAndKeepsTheDamagedOne) {
  const ReadCase& c = GetParam();
  if (c.main) WriteBytes(file, *c.main);
  if (c.bak) WriteBytes(file + ".bak", *c.bak);
  if (c.tmp) WriteBytes(file + ".tmp", *c.tmp);

  ReadResult r = ReadFileChecked(file, [](const std::string& b) { return b.starts_with("ok"); });

  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.fromBackup, c.fromBackup);
  if (c.status == ReadStatus::Ok) {
    EXPECT_EQ(r.bytes, c.bytes);
  }
  if (c.status == ReadStatus::Corrupt) {
    EXPECT_NE(r.message.find(file), std::string::npos) << r.message;
  }
  // ReadBytes gives an empty optional for a file that isn't there, so one comparison checks both
  // whether the file exists and what it holds.
  EXPECT_EQ(ReadBytes(file + ".corrupt"), c.corruptAfter);
  EXPECT_EQ(ReadBytes(file), c.mainAfter);
  if (c.corruptAfter) {
    EXPECT_TRUE(Log::Contains(file + ".corrupt"));
    // The first line logged has to be the warning about the damage.
    EXPECT_EQ(Log::Captured().front().level, LogLevel::Warning);
  }
  if (c.bak) {
    EXPECT_EQ(ReadBytes(file + ".bak"), c.bak) << "the backup is never consumed by a read";
  }
}

// A peek finds what the read would, and leaves the damaged file, the backup and the log alone.
TEST_P(StorageReadChecked, PeekFindsTheSameCopyAndTouchesNothing) {
  const ReadCase& c = GetParam();
  if (c.main) WriteBytes(file, *c.main);
  if (c.bak) WriteBytes(file + ".bak", *c.bak);

  ReadResult r = PeekFileChecked(file, [](const std::string& b) { return b.starts_with("ok"); });

  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.fromBackup, c.fromBackup);
  if (c.status == ReadStatus::Ok) {
    EXPECT_EQ(r.bytes, c.bytes);
  }
  if (c.status == ReadStatus::Corrupt) {
    EXPECT_NE(r.message.find(file), std::string::npos) << r.message;
  }
  // The damaged file is still under its own name here, where the reading test above expects it
  // moved aside and a good backup put in its place.
  EXPECT_EQ(ReadBytes(file), c.main);
  EXPECT_EQ(ReadBytes(file + ".bak"), c.bak);
  EXPECT_FALSE(fs::exists(file + ".corrupt"));
  EXPECT_TRUE(Log::Captured().empty());
}

// The values follow the order of the fields. In DamagedWithGoodBackup, "junk" fails the check and
// moves to .corrupt, "ok old" is returned with fromBackup set and also becomes the main file, and
// the .bak stays. With no good backup the main name is left empty. The lambda at the end names the
// tests, so each name must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, StorageReadChecked,
    ::testing::Values(
        ReadCase{"Good", "ok new", "ok old", {}, ReadStatus::Ok, "ok new", false, {}, "ok new"},
        ReadCase{
            "DamagedWithGoodBackup", "junk", "ok old", {}, ReadStatus::Ok, "ok old", true, "junk", "ok old"},
        ReadCase{"DamagedNoBackup", "junk", {}, {}, ReadStatus::Corrupt, "", false, "junk", {}},
        ReadCase{"DamagedBackupDamaged", "junk", "junk old", {}, ReadStatus::Corrupt, "", false, "junk", {}},
        ReadCase{"EmptyFileIsDamaged", "", "ok old", {}, ReadStatus::Ok, "ok old", true, "", "ok old"},
        ReadCase{"NothingSaved", {}, {}, {}, ReadStatus::Missing, "", false, {}, {}},
        // A crash between keeping the .bak and renaming the tmp into place.
        ReadCase{"MissingWithBackup", {}, "ok old", "ok newer", ReadStatus::Ok, "ok old", true, {}, "ok old"},
        ReadCase{"OnlyATmpIsNeverTaken", {}, {}, "ok half", ReadStatus::Missing, "", false, {}, {}},
        ReadCase{"TmpBesideAGoodFileIsIgnored",
                 "ok new",
                 {},
                 "ok ha",
                 ReadStatus::Ok,
                 "ok new",
                 false,
                 {},
                 "ok new"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageFileIo, ANewerDamagedFileReplacesAnOlderCorruptCopy) {
  WriteBytes(file + ".corrupt", "older junk");
  WriteBytes(file, "newer junk");
  // The check refuses everything and there is no backup, so the read must end as Corrupt. Just one
  // .corrupt is kept, and the latest damage wins.
  EXPECT_EQ(ReadFileChecked(file, [](const std::string&) { return false; }).status, ReadStatus::Corrupt);
  EXPECT_EQ(ReadBytes(file + ".corrupt"), "newer junk");
}

TEST_F(StorageFileIo, ABackupRestoredByAReadSurvivesTheNextWrite) {
  WriteBytes(file, "junk");
  WriteBytes(file + ".bak", "ok old");
  auto valid = [](const std::string& b) { return b.starts_with("ok"); };
  // The read moves "junk" aside and puts "ok old" back under the main name. The write then keeps
  // that as the .bak; had the junk stayed in place, it would have replaced the last good backup.
  ASSERT_TRUE(ReadFileChecked(file, valid).fromBackup);
  ASSERT_TRUE(WriteFileAtomic(file, "ok new"));
  EXPECT_EQ(ReadBytes(file), "ok new");
  EXPECT_EQ(ReadBytes(file + ".bak"), "ok old");
  EXPECT_EQ(ReadBytes(file + ".corrupt"), "junk");
}

TEST(StorageJson, ParsesWithOrWithoutAByteOrderMark) {
  // The mark is the three bytes EF BB BF, and the last text has white space on both sides; all
  // three must parse to the same object.
  for (std::string text : {"{\"a\":1}", "\xEF\xBB\xBF{\"a\":1}", " \n{\"a\":1}\n"}) {
    auto j = ParseJson(text);
    ASSERT_TRUE(j.has_value()) << text;
    EXPECT_EQ((*j)["a"], 1);
  }
}

TEST(StorageJson, BadTextGivesNothingAndThrowsNothing) {
  // Among these are a mark with nothing after it, a mark cut to two of its three bytes, a valid
  // object followed by more text, and a string holding FF, a byte that never occurs in UTF-8.
  const std::string texts[] = {"",           "\xEF\xBB\xBF", "{\"a\":",         "{\"a\":1} trailing",
                               "\xEF\xBB{}", "nul",          "{\"a\":\"\xFF\"}"};
  for (const std::string& text : texts) {
    EXPECT_FALSE(ParseJson(text).has_value()) << text;
  }
}

// Nested(2) gives "[[]]": as many arrays inside one another as the depth says.
std::string Nested(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(StorageJson, NestingIsCappedWhileParsing) {
  // The cap is inclusive: kMaxJsonDepth levels parse and one more is refused, and the unordered
  // parser takes the same depth. The texts with 50000 levels start inside an object, so the cap
  // must also hold when the outermost level is not an array.
  EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth)));
  EXPECT_TRUE(ParseJsonUnordered(Nested(kMaxJsonDepth)));
  EXPECT_FALSE(ParseJson(Nested(kMaxJsonDepth + 1)));
  EXPECT_FALSE(ParseJson("{\"x\":" + Nested(50000) + "}"));
  EXPECT_FALSE(ParseJsonUnordered("{\"x\":" + Nested(50000) + "}"));
  // Brackets inside a string are text, not nesting; an escaped quote does not end the string.
  const auto text = ParseJson("[\"\\\"" + std::string(1000, '[') + "\"]");
  ASSERT_TRUE(text);
  // One character for the escaped quote and 1000 brackets. Had the quote ended the string, the
  // brackets would have counted as nesting and the text would have been refused.
  EXPECT_EQ((*text)[0].get<std::string>().size(), 1001u);
}

TEST(StorageJson, ANumberBeyondADoubleReadsAsNullAndTheRestStays) {
  // A double ends near 1.8e308, so 1e400 becomes null with either sign and in either spelling, and
  // so does a 1 followed by hundreds of zeros with no exponent. Too small is not too large: 1e-400
  // reads as 0.0. In quotes the same digits are text and stay, and 1.5e308 still fits.
  struct Case {
    const char* text;
    const char* read;  // dumped
  } cases[] = {
      {R"({"a":1e400,"b":2})", R"({"a":null,"b":2})"},
      {R"([-1E+400,1e-400,"1e400"])", R"([null,0.0,"1e400"])"},
      {R"([1)"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "]",
       "[null]"},
      {R"({"a":1.5e308})", R"({"a":1.5e+308})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto j = ParseJson(c.text);
    ASSERT_TRUE(j);
    // Compared as dumped text, which also shows that the neighbours of a replaced number are
    // intact.
    EXPECT_EQ(DumpCompact(*j), c.read);
  }
}

TEST(StorageJson, DumpIsCompactKeepsOrderAndUtf8) {
  // ordered_json keeps the keys as they were added; the plain json type sorts them and would put
  // "alpha" before "zeta".
  nlohmann::ordered_json j;
  j["zeta"] = 1;
  j["alpha"] = {1, 2};
  j["name"] = "サーフ é";
  j["nested"] = {{"b", true}, {"a", nullptr}};
  EXPECT_EQ(DumpCompact(j),
            "{\"zeta\":1,\"alpha\":[1,2],\"name\":\"サーフ é\",\"nested\":{\"b\":true,\"a\":null}}");
}

TEST(StorageJson, DumpReplacesInvalidUtf8InsteadOfThrowing) {
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one.
  // By default nlohmann's dump throws on such a byte; here it comes out as U+FFFD, the bytes EF BF
  // BD, with the letters around it kept.
  nlohmann::ordered_json j = {{"s", std::string("a\xFF"
                                                "b")}};
  EXPECT_EQ(DumpCompact(j),
            "{\"s\":\"a\xEF\xBF\xBD"
            "b\"}");
}

TEST_F(StorageFileIo, JsonFileRoundTripsAndReadsABomFile) {
  nlohmann::ordered_json j = {{"slot", 0}, {"name", "KAI"}};
  ASSERT_TRUE(WriteJsonFile(file, j));
  EXPECT_EQ(ReadBytes(file), "{\"slot\":0,\"name\":\"KAI\"}");
  EXPECT_EQ(ReadJsonFile(file).value, j);

  WriteBytes(file, "\xEF\xBB\xBF[1,2]");
  JsonReadResult r = ReadJsonFile(file);
  ASSERT_EQ(r.status, ReadStatus::Ok);
  EXPECT_EQ(r.value, nlohmann::ordered_json({1, 2}));
}

TEST_F(StorageFileIo, JsonOfTheWrongShapeCountsAsDamaged) {
  // Valid JSON, but an array where the check wants an object. The check sees the parsed value, and
  // its refusal leads down the same path as broken text: moved aside, then the backup.
  WriteBytes(file, "[1,2]");
  WriteBytes(file + ".bak", "{\"ok\":1}");
  JsonReadResult r = ReadJsonFile(file, [](const nlohmann::ordered_json& j) { return j.is_object(); });
  ASSERT_EQ(r.status, ReadStatus::Ok);
  EXPECT_TRUE(r.fromBackup);
  EXPECT_EQ(r.value["ok"], 1);
  EXPECT_EQ(ReadBytes(file + ".corrupt"), "[1,2]");
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // An empty optional removes the variable for the test. Only the pointer to the name is kept, so
  // the name must outlive this object; the callers pass string literals.
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied before the change, since setenv can invalidate what getenv returned. If the variable
    // wasn't set, old_ stays empty and the destructor removes it again.
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class StorageDataFolder : public ::testing::Test {
 protected:
  // The chosen folder is shared by the whole process, so it is reset here; otherwise the next test
  // would start with a path inside this test's temporary folder.
  void TearDown() override { DataFolder::Set(""); }
  test::TempFolder dir{"kelpa_storage"};
};

TEST_F(StorageDataFolder, OptionBeatsEnvironmentBeatsPrefPath) {
  ScopedEnv xdg("XDG_DATA_HOME", dir / "xdg");  // where SDL puts its pref path on Linux
  ScopedEnv env("KELPA_DATA_DIR", dir / "env");

  // The slash at the end is dropped, so paths built from the folder don't get a double one.
  DataFolder::Set(dir / "option/");
  EXPECT_EQ(DataFolder::Path(), dir / "option");
  DataFolder::Set("");
  EXPECT_EQ(DataFolder::Path(), dir / "env");
  {
    // Removes the variable for this block only; env still holds the outer value and puts back the
    // one from before the test. With no option and no variable left, the path falls back to the
    // one SDL builds under XDG_DATA_HOME.
    ScopedEnv noEnv("KELPA_DATA_DIR", std::nullopt);
    DataFolder::Set("");
    EXPECT_EQ(DataFolder::Path(), dir / "xdg/kelpa/kelpa");
  }
  // The test creates none of these folders itself, so asking for the path must have made them.
  for (const char* made : {"option", "env", "xdg/kelpa/kelpa"}) {
    EXPECT_TRUE(fs::is_directory(dir / made)) << made;
  }
}

TEST_F(StorageDataFolder, OnlyAWritableFolderIsUsable) {
  WriteBytes(dir / "file", "x");
  // Three ways to fail: a plain file, a device, and a path below a plain file, where no folder can
  // be created. Each error must name the path that was set.
  for (const std::string& bad : {dir / "file", std::string("/dev/null"), dir / "file/below"}) {
    SCOPED_TRACE(bad);
    DataFolder::Set(bad);
    std::string error;
    EXPECT_FALSE(DataFolder::Usable(&error));
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
  // Not there yet: a folder that is missing but can be created counts as usable.
  DataFolder::Set(dir / "new");
  std::string error;
  EXPECT_TRUE(DataFolder::Usable(&error)) << error;
}

TEST_F(StorageDataFolder, MissingFoldersAreCreated) {
  DataFolder::Set(dir / "a/b");
  EXPECT_EQ(DataFolder::StoragePath(), dir / "a/b/storage");
  EXPECT_TRUE(fs::is_directory(dir / "a/b/storage"));
}

}  // namespace
}  // namespace kelpa
