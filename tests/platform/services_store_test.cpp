// What the SQLite game services keep across a start of the game (achievement progress that never
// goes down, unlocks, scores), and a services.db that is locked, unreadable or damaged: a log line
// naming the file, a failed sign-in the listeners hear, every request answered as not signed in,
// and the file kept (a damaged one moved aside, so the next start of the game begins afresh).

#include <sqlite3.h>

#include <cmath>
#include <filesystem>

#include "services_fixture.h"

namespace kelpa::test {
namespace {

namespace fs = std::filesystem;
using Scope = GameServices::Scope;

class ServicesStore : public ServicesFixture {
 protected:
  double Percent(const std::string& name) {
    for (const auto& a : Achievements()) {
      if (a.name == name) return a.percent;
    }
    ADD_FAILURE() << name << " not listed";
    return -1;
  }
  bool Unlocked(const std::string& name) {
    for (const auto& a : Achievements()) {
      if (a.name == name) return a.unlocked;
    }
    return false;
  }
  bool Progress(const std::string& name, double percent) {
    std::optional<bool> ok;
    services->ReportProgress(name, percent, [&](bool done) { ok = done; });
    services->DeliverAnswers();
    return ok.value_or(false);
  }

  // Signs in on a fresh services object and checks the whole not-signed-in answer set.
  void ExpectServicesOff() {
    int failed = 0, succeeded = 0;
    const int listener = services->SubscribeSignIn([&] { ++succeeded; }, [&] { ++failed; });
    services->SetProfileName("Ann");
    services->Initialise();
    EXPECT_EQ(failed + succeeded, 0) << "the sign-in is answered with the next frame";
    services->DeliverAnswers();
    services->UnsubscribeSignIn(listener);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(succeeded, 0);
    EXPECT_FALSE(services->IsInitialised());
    EXPECT_FALSE(Report("Pipeline", 10));
    EXPECT_FALSE(Load("Pipeline", Scope::AllTime).signedIn);
    EXPECT_FALSE(Progress("KaitoWinsPipeline", 50));
    EXPECT_TRUE(Achievements().empty());
    services->ShowLeaderboards();  // nothing to show and nothing breaks
  }
};

TEST_F(ServicesStore, ProgressNeverGoesDownAndLastsAcrossAReopen) {
  Open();
  ASSERT_TRUE(SignIn("Ann"));
  ASSERT_TRUE(Progress("KaitoWinsPipeline", 25));
  ASSERT_TRUE(Progress("KaitoWinsPipeline", 75));
  ASSERT_TRUE(Progress("KaitoWinsPipeline", 50)) << "a lower report is served, and changes nothing";
  EXPECT_DOUBLE_EQ(Percent("KaitoWinsPipeline"), 75);
  EXPECT_FALSE(Unlocked("KaitoWinsPipeline"));
  EXPECT_FALSE(Progress("KaitoWinsPipeline", std::nan(""))) << "not a number";

  std::optional<bool> unlocked;
  services->UnlockAchievement("TaviWorldChampion", [&](bool ok) { unlocked = ok; });
  services->DeliverAnswers();
  EXPECT_EQ(unlocked, true);
  ASSERT_TRUE(Report("Pipeline", 1234));

  Open();  // the game starts again on the same file
  ASSERT_TRUE(SignIn("Ann"));
  EXPECT_DOUBLE_EQ(Percent("KaitoWinsPipeline"), 75);
  EXPECT_TRUE(Unlocked("TaviWorldChampion"));
  EXPECT_DOUBLE_EQ(Percent("TaviWorldChampion"), 100);
  ASSERT_TRUE(Progress("TaviWorldChampion", 10));
  EXPECT_TRUE(Unlocked("TaviWorldChampion")) << "an unlock is never taken back";
  ASSERT_TRUE(Progress("KaitoWinsPipeline", 250));
  EXPECT_TRUE(Unlocked("KaitoWinsPipeline")) << "over 100 counts as 100";
  EXPECT_EQ(PlayerScore("Pipeline", Scope::AllTime).value_or(GameServices::Entry{}).value, 1234);

  // Another profile has progress of its own.
  ASSERT_TRUE(SignIn("Bob"));
  const auto list = Achievements();
  ASSERT_EQ(list.size(), kAchievements.size());
  EXPECT_EQ(list[0].name, "KaitoWinsPipeline") << "in the order registered";
  for (const auto& a : list) {
    EXPECT_EQ(a.percent, 0) << a.name;
    EXPECT_FALSE(a.unlocked) << a.name;
  }
}

// Holds services.db with an exclusive lock, as another copy of the game in the middle of a write.
class ExclusiveLock {
 public:
  explicit ExclusiveLock(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~ExclusiveLock() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  bool locked() const { return locked_; }

 private:
  sqlite3* db_ = nullptr;
  bool locked_ = false;
};

TEST_F(ServicesStore, ALockedFileIsLeftAloneAndTheServicesStayOff) {
  Open();
  ASSERT_TRUE(SignIn("Ann"));
  ASSERT_TRUE(Report("Pipeline", 777));
  services.reset();
  const auto before = ReadBytes(DbPath());
  {
    ExclusiveLock other(DbPath());
    ASSERT_TRUE(other.locked());
    Log::ClearCaptured();
    Open(/*busyTimeoutMs=*/20);
    ExpectServicesOff();
    EXPECT_TRUE(Log::Contains(DbPath() + " is in use by another program"));
    EXPECT_TRUE(Log::Contains("close any other copy of the game"));
    EXPECT_FALSE(fs::exists(DbPath() + ".corrupt"));
  }
  EXPECT_EQ(ReadBytes(DbPath()), before) << "the file is untouched";
  // Once the other program lets go, the next sign-in works and the scores are there.
  services->Initialise();
  services->DeliverAnswers();
  ASSERT_TRUE(services->IsInitialised());
  EXPECT_EQ(PlayerScore("Pipeline", Scope::AllTime).value_or(GameServices::Entry{}).value, 777);
}

TEST_F(ServicesStore, AFileThatIsNoDatabaseOrCantBeOpenedNeverStopsTheGame) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    const char* logged;
    bool movedAside;  // damaged: moved aside as services.db.corrupt, and the next start begins afresh
  } cases[] = {
      {"garbage", [](const std::string& p) { WriteBytes(p, std::string(3000, '\x5a') + "not a database"); },
       "is damaged", true},
      {"a cut-off copy",
       [](const std::string& p) {
         {
           SqliteGameServices::Config c;
           c.path = p;
           SqliteGameServices s(c);
           s.RegisterLeaderboards(kBoards);
         }
         std::string bytes = ReadBytes(p).value_or("");
         WriteBytes(p, bytes.substr(0, bytes.size() / 2));
       },
       "is damaged", true},
      {"a folder in its place", [](const std::string& p) { fs::create_directories(p); },
       "can't be read and written", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(DbPath());
    fs::remove_all(DbPath() + ".corrupt");
    c.make(DbPath());
    const bool folderBefore = fs::is_directory(DbPath());
    Log::ClearCaptured();
    Open();
    ExpectServicesOff();
    EXPECT_TRUE(Log::Contains(DbPath() + " " + c.logged)) << "the line names the file";
    EXPECT_EQ(fs::exists(DbPath() + ".corrupt"), c.movedAside);
    if (c.movedAside) {
      EXPECT_TRUE(Log::Contains("moved aside as " + DbPath() + ".corrupt"));
      EXPECT_FALSE(SignIn("Ann")) << "off for the rest of the run";
      Open();
      EXPECT_TRUE(SignIn("Ann")) << "the next start makes a new file";
      EXPECT_TRUE(Report("Pipeline", 5));
    } else {
      EXPECT_EQ(fs::is_directory(DbPath()), folderBefore) << "left as it was";
      EXPECT_TRUE(Log::Contains("check that the file and its folder are yours and writable"));
    }
  }
}

TEST_F(ServicesStore, AFileOfANewerGameIsLeftAlone) {
  {
    sqlite3* db = nullptr;
    sqlite3_open(DbPath().c_str(), &db);
    sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  Open();
  ExpectServicesOff();
  EXPECT_TRUE(Log::Contains("written by a newer version of the game"));
  EXPECT_FALSE(fs::exists(DbPath() + ".corrupt"));
}

}  // namespace
}  // namespace kelpa::test
