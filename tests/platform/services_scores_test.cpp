// Leaderboards of the SQLite game services: every report kept, a player's entry their best, ranks
// best first from a start rank, the player's own entry, and the weekly scope from Monday 00:00
// local time; unregistered names refused.

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <utility>

#include "services_fixture.h"

namespace kelpa::test {
namespace {

using Scope = GameServices::Scope;

// "rank name value" for each entry, to compare whole lists at once.
std::vector<std::string> Rows(const GameServices::Scores& s) {
  // The rank printed is the one the service put in the entry, not the position in the list, so a
  // page that starts at rank 11 and numbers its rows from 1 fails the comparison.
  std::vector<std::string> out;
  for (const auto& e : s.entries)
    out.push_back(std::to_string(e.rank) + " " + e.userName + " " + std::to_string(e.value));
  return out;
}

// Reads the file through a connection of its own, so a test sees what has reached services.db and
// not what the services hold in memory. The result stays -1 when the file can't be opened or the
// query gives no row; no COUNT(*) equals that, so a failed query can't pass for an empty table.
int64_t CountRows(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  int64_t n = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
      n = sqlite3_column_int64(stmt, 0);
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is still open. After a failed prepare the pointer is null, which sqlite3_finalize
    // accepts.
    sqlite3_finalize(stmt);
  }
  // Outside the if on purpose: sqlite3_open_v2 usually hands back a handle even when it fails, and
  // that handle has to be closed too.
  sqlite3_close(db);
  return n;
}

using ServicesScores = ServicesFixture;

TEST_F(ServicesScores, TheFileAndTheRegisteredNamesExistFromTheFirstStart) {
  Open();
  EXPECT_FALSE(services->IsInitialised()) << "registering names signs nobody in";
  // Counted before anyone signs in, so the rows can only come from opening the file and
  // registering the names.
  EXPECT_EQ(
      CountRows(DbPath(), "SELECT COUNT(*) FROM leaderboards WHERE name IN ('Pipeline', 'CareerEarnings')"),
      2);
  EXPECT_EQ(CountRows(DbPath(), "SELECT COUNT(*) FROM achievements"), 2);
  EXPECT_THAT(services->Leaderboards(), ::testing::ElementsAreArray(kBoards));
}

TEST_F(ServicesScores, RanksBestFirstWithEachPlayersBestAndTheirOwnEntry) {
  Open();
  // Twelve players; "Ann" reports several times, her best counts once.
  for (int i = 1; i <= 11; ++i) {
    ASSERT_TRUE(SignIn("P" + std::to_string(i)));
    // P1 reports 1010, P2 1020 and so on up to P11 with 1110, so the order of reporting is the
    // reverse of the ranking.
    ASSERT_TRUE(Report("Pipeline", 1000 + i * 10));
    now += std::chrono::seconds(1);
  }
  ASSERT_TRUE(SignIn("Ann"));
  // The best of the three is in the middle: keeping the first report would give Ann 500 and
  // keeping the last 700, and either would put her below P1's 1010.
  for (int64_t v : {500, 1015, 700}) {
    ASSERT_TRUE(Report("Pipeline", v));
    now += std::chrono::seconds(1);
  }
  // Eleven reports from P1 to P11 and three from Ann.
  EXPECT_EQ(CountRows(DbPath(), "SELECT COUNT(*) FROM scores"), 14) << "every report is kept";

  // Ten entries come back, and Ann in eleventh place is not among them; her own entry arrives
  // beside the list in top.player.
  const GameServices::Scores top = Load("Pipeline", Scope::AllTime);
  ASSERT_TRUE(top.signedIn);
  EXPECT_THAT(Rows(top),
              ::testing::ElementsAre("1 P11 1110", "2 P10 1100", "3 P9 1090", "4 P8 1080", "5 P7 1070",
                                     "6 P6 1060", "7 P5 1050", "8 P4 1040", "9 P3 1030", "10 P2 1020"));
  ASSERT_TRUE(top.player.has_value());
  EXPECT_EQ(top.player->rank, 11) << "1015 lies between P2's 1020 and P1's 1010";
  EXPECT_EQ(top.player->value, 1015);
  EXPECT_EQ(top.player->userId, services->PlayerId());

  // Asks for five entries from rank 11 on. Twelve players leave only two, and they keep their
  // ranks on the whole board. A start at 13 lies past the last player and gives an empty list, not
  // a failure.
  EXPECT_THAT(Rows(Load("Pipeline", Scope::AllTime, 11, 5)),
              ::testing::ElementsAre("11 Ann 1015", "12 P1 1010"));
  EXPECT_TRUE(Load("Pipeline", Scope::AllTime, 13, 5).entries.empty());
  const auto own = PlayerScore("Pipeline", Scope::AllTime);
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(own->rank, 11);
  EXPECT_FALSE(PlayerScore("CareerEarnings", Scope::AllTime).has_value()) << "no score on that board";
}

TEST_F(ServicesScores, EqualScoresRankByWhoReachedThemFirst) {
  Open();
  ASSERT_TRUE(SignIn("Late"));
  // Late's report is stamped one hour after the start and Early's half an hour after it, although
  // Early's is made second. Ranking by order of insertion would put Late first, so the test proves
  // that the stamp decides.
  now += std::chrono::hours(1);
  ASSERT_TRUE(Report("Pipeline", 800));
  ASSERT_TRUE(SignIn("Early"));
  now -= std::chrono::minutes(30);  // a report stamped before Late's
  ASSERT_TRUE(Report("Pipeline", 800));
  EXPECT_THAT(Rows(Load("Pipeline", Scope::AllTime)), ::testing::ElementsAre("1 Early 800", "2 Late 800"));
}

TEST_F(ServicesScores, TheWeekStartsOnMondayAtMidnightLocalTime) {
  Open();
  // 9 June 2024 is a Sunday and the two times are one minute apart, on either side of the week's
  // edge.
  const TimePoint sunday = LocalTime(2024, 6, 9, 23, 59);
  const TimePoint monday = LocalTime(2024, 6, 10, 0, 0);
  EXPECT_EQ(SqliteGameServices::WeekStart(sunday), LocalTime(2024, 6, 3, 0, 0));
  // The start belongs to its own week: Monday 00:00 maps to itself and not to the Monday before.
  EXPECT_EQ(SqliteGameServices::WeekStart(monday), monday);

  now = sunday;
  ASSERT_TRUE(SignIn("Ann"));
  ASSERT_TRUE(Report("Pipeline", 900));
  EXPECT_THAT(Rows(Load("Pipeline", Scope::Weekly)), ::testing::ElementsAre("1 Ann 900")) << "her week still";
  now = monday;
  ASSERT_TRUE(Report("Pipeline", 400));
  ASSERT_TRUE(SignIn("Bob"));
  ASSERT_TRUE(Report("Pipeline", 500));

  // The weekly list follows from the clock at the time of loading. No report is made inside the
  // loop, so only the move of now can change the weekly list, while the all-time list stays the
  // same in each case.
  struct Case {
    const char* when;
    TimePoint now;
    std::vector<std::string> weekly;
  } cases[] = {
      {"Monday 00:00, the reports of that minute", monday, {"1 Bob 500", "2 Ann 400"}},
      {"the last second of that week", LocalTime(2024, 6, 16, 23, 59, 59), {"1 Bob 500", "2 Ann 400"}},
      {"the next Monday", LocalTime(2024, 6, 17, 0, 0), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    now = c.now;
    EXPECT_THAT(Rows(Load("Pipeline", Scope::Weekly)), ::testing::ElementsAreArray(c.weekly))
        << "Ann's 900 of Sunday 23:59 is last week's; this week her best is 400";
    EXPECT_THAT(Rows(Load("Pipeline", Scope::AllTime)), ::testing::ElementsAre("1 Ann 900", "2 Bob 500"));
  }
  // The last case left the clock in the following week, where nobody has a weekly score, so it
  // goes back before Bob's entry is asked for.
  now = monday;
  const auto bobWeekly = PlayerScore("Pipeline", Scope::Weekly);
  ASSERT_TRUE(bobWeekly.has_value());
  EXPECT_EQ(bobWeekly->rank, 1);
}

TEST_F(ServicesScores, AnUnregisteredNameIsRefusedWithALogLine) {
  Open();
  ASSERT_TRUE(SignIn("Ann"));
  // Each request is wrapped to answer with a single bool, so one loop can check calls with
  // different callbacks. LoadScores has no success flag of its own here: its refusal shows as
  // signedIn being false, although Ann is signed in.
  struct Case {
    const char* call;
    std::function<void(const std::function<void(bool)>&)> request;
    const char* logged;
  } cases[] = {
      {"ReportScore", [&](auto done) { services->ReportScore("Nope", 5, done); },
       "no leaderboard named 'Nope'"},
      {"LoadScores",
       [&](auto done) {
         services->LoadScores("Nope", Scope::AllTime, 1, 10,
                              [done](const GameServices::Scores& s) { done(s.signedIn); });
       },
       "no leaderboard named 'Nope'"},
      {"LoadPlayerScore",
       [&](auto done) {
         services->LoadPlayerScore("Nope", Scope::Weekly, [done](bool ok, const auto&) { done(ok); });
       },
       "no leaderboard named 'Nope'"},
      {"ReportProgress", [&](auto done) { services->ReportProgress("NoSuchThing", 50, done); },
       "no achievement named 'NoSuchThing'"},
      {"UnlockAchievement", [&](auto done) { services->UnlockAchievement("NoSuchThing", done); },
       "no achievement named 'NoSuchThing'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // Three of the cases expect the same log line, so without clearing, a later one could pass on
    // the line an earlier one left.
    Log::ClearCaptured();
    // Empty until the callback runs, which tells a request that was never answered from one
    // answered with false. The callback holds a reference to this local, so the answer has to be
    // delivered within the same turn of the loop.
    std::optional<bool> ok;
    c.request([&](bool done) { ok = done; });
    services->DeliverAnswers();
    ASSERT_TRUE(ok.has_value());
    EXPECT_FALSE(*ok);
    EXPECT_TRUE(Log::Contains(c.logged));
  }
  EXPECT_EQ(CountRows(DbPath(), "SELECT COUNT(*) FROM scores"), 0);
}

TEST_F(ServicesScores, NothingIsServedWithoutASignIn) {
  Open();
  EXPECT_FALSE(Report("Pipeline", 100));
  EXPECT_FALSE(Load("Pipeline", Scope::AllTime).signedIn);
  ASSERT_TRUE(SignIn("Ann"));
  ASSERT_TRUE(Report("Pipeline", 100));
  services->SignOut();
  EXPECT_FALSE(services->IsInitialised());
  EXPECT_TRUE(services->PlayerName().empty());
  EXPECT_FALSE(Load("Pipeline", Scope::AllTime).signedIn);
  // Starts as true so that the test also fails if the callback never runs.
  bool friendsOk = true;
  services->LoadFriends([&](bool ok, const auto&) { friendsOk = ok; });
  services->DeliverAnswers();
  EXPECT_FALSE(friendsOk);
}

TEST_F(ServicesScores, TheProfileNameComesFromTheGameElseTheSystemUser) {
  Open();
  ASSERT_TRUE(SignIn("  Kai  "));
  EXPECT_EQ(services->PlayerName(), "Kai") << "blanks around the name go";
  const std::string kaiId = services->PlayerId();
  ASSERT_TRUE(SignIn(""));
  EXPECT_EQ(services->PlayerName(), SqliteGameServices::SystemUserName());
  EXPECT_NE(services->PlayerId(), kaiId);
  ASSERT_TRUE(SignIn("Kai"));
  EXPECT_EQ(services->PlayerId(), kaiId) << "the same name signs into the same profile";
  // A long name is cut without splitting a character (each of these is three bytes).
  ASSERT_TRUE(SignIn(std::string(20, 'x') + "波乗り波乗り波乗り"));
  EXPECT_EQ(services->PlayerName(), std::string(20, 'x') + "波乗り波乗り");

  const char* user = std::getenv("USER");
  // Copied before setenv, since changing the variable can invalidate the pointer getenv returned.
  const std::string saved = user ? user : "";
  setenv("USER", "surfer_on_the_box", 1);
  EXPECT_EQ(SqliteGameServices::SystemUserName(), "surfer_on_the_box");
  unsetenv("USER");
  EXPECT_FALSE(SqliteGameServices::SystemUserName().empty()) << "the passwd entry, else Player";
  // Put back only if it was set before; otherwise the unsetenv above has already restored the
  // first state.
  if (user) setenv("USER", saved.c_str(), 1);
}

}  // namespace
}  // namespace kelpa::test
