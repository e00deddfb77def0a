/*
 * Keeps player profiles, scores and achievement progress in one local SQLite file and answers the
 * game's requests from it. The registering calls fill name lists in memory and write them to the
 * file; a request naming a board or achievement outside those lists is refused, so registering
 * comes first. Initialise turns a name into a profile row, whose id in profile_ then gates the
 * score, progress and panel calls. Requests run their SQL at once and hand the outcome to the
 * callback through Answer, even when refused. Database errors pass through Fail, which logs them
 * and decides whether the file may be tried again.
 */
#include "platform/services/sqlite_game_services.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <utility>

#include "platform/core/log.h"
#include "platform/services/achievements_panel.h"
#include "platform/services/leaderboard_panel.h"
#include "platform/services/leaderboards_panel.h"
#include "platform/services/sqlite_db.h"
#include "platform/storage/data_folder.h"

namespace kelpa {
namespace {

constexpr const char* kFileName = "services.db";
// Stored in the file as user_version. EnsureOpen raises a lower number to this one and leaves a
// file with a higher number alone.
constexpr int kSchemaVersion = 1;
constexpr size_t kMaxNameBytes = 40;
constexpr int kMaxCount = 100;  // entries one request may ask for

// Runs at every open, which IF NOT EXISTS makes harmless. The scores table gains a row for each
// saved report, while bests holds one per board, period and profile; bests_by_rank follows the
// sort order of kTop. In progress, unlocked stays null until the achievement reaches 100 percent.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS profiles (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS leaderboards (
  name TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS achievements (
  name TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS scores (
  id INTEGER PRIMARY KEY,
  board TEXT NOT NULL REFERENCES leaderboards(name),
  profile INTEGER NOT NULL REFERENCES profiles(id),
  value INTEGER NOT NULL,
  time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS bests (
  board TEXT NOT NULL REFERENCES leaderboards(name),
  period INTEGER NOT NULL,
  profile INTEGER NOT NULL REFERENCES profiles(id),
  value INTEGER NOT NULL,
  time INTEGER NOT NULL,
  PRIMARY KEY (board, period, profile));
CREATE INDEX IF NOT EXISTS bests_by_rank ON bests(board, period, value DESC, time, profile);
CREATE TABLE IF NOT EXISTS progress (
  achievement TEXT NOT NULL REFERENCES achievements(name),
  profile INTEGER NOT NULL REFERENCES profiles(id),
  percent REAL NOT NULL,
  unlocked INTEGER,
  PRIMARY KEY (achievement, profile));
)sql";

// Each profile's best of a board in a period (kAllTime, or the first second of a week), kept with
// every report, so a leaderboard reads one row per player instead of every report. A later equal
// score keeps the first time: who got there first ranks first.
constexpr const char* kKeepBest = R"sql(
INSERT INTO bests(board, period, profile, value, time) VALUES (?1, ?2, ?3, ?4, ?5)
ON CONFLICT(board, period, profile) DO UPDATE SET value = excluded.value, time = excluded.time
WHERE excluded.value > bests.value)sql";
// Shares the period column with week starts, which are ordinary Unix seconds and so don't collide
// with it.
constexpr int64_t kAllTime = INT64_MIN;

// Best first; ?1 board, ?2 period, ?3 count, ?4 entries skipped.
constexpr const char* kTop = R"sql(
SELECT b.profile, p.name, b.value FROM bests b JOIN profiles p ON p.id = b.profile
WHERE b.board = ?1 AND b.period = ?2
ORDER BY b.value DESC, b.time ASC, b.profile ASC LIMIT ?3 OFFSET ?4)sql";

// ?1 board, ?2 period, ?3 profile.
constexpr const char* kOwn = R"sql(
SELECT b.value, b.time, p.name FROM bests b JOIN profiles p ON p.id = b.profile
WHERE b.board = ?1 AND b.period = ?2 AND b.profile = ?3)sql";

// Those ahead of a best: ?4 value, ?5 time, ?3 profile (the order of kTop).
constexpr const char* kAhead = R"sql(
SELECT COUNT(*) FROM bests WHERE board = ?1 AND period = ?2
AND (value > ?4 OR (value = ?4 AND (time < ?5 OR (time = ?5 AND profile < ?3)))))sql";

// Gives an empty string for blank input. For "  Ann " first is 2 and last is 4, so 3 characters
// are kept.
std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// At most kMaxNameBytes, cut before a UTF-8 continuation byte so no character is split.
std::string ProfileNameFrom(const std::string& raw) {
  std::string name = Trimmed(raw);
  if (name.size() > kMaxNameBytes) {
    // name[cut] is the first byte to be dropped. If a three-byte character fills bytes 39 to 41,
    // name[40] is a continuation byte, so cut steps back to 39 and the whole character goes.
    size_t cut = kMaxNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return name;
}

// Compares primary codes because the connection reports extended ones, which would not equal these
// constants. Fail moves the file aside on this answer, so a code added here costs the player the
// file in use.
bool IsDamage(int code) {
  const int p = SqlitePrimary(code);
  return p == SQLITE_CORRUPT || p == SQLITE_NOTADB;
}

bool IsLock(int code) {
  const int p = SqlitePrimary(code);
  return p == SQLITE_BUSY || p == SQLITE_LOCKED;
}

// A damaged file and its journal go aside together, so the copy kept can still be recovered and a
// stale journal is never rolled into the new file.
void MoveAside(const std::string& path) {
  namespace fs = std::filesystem;
  // The empty suffix is the database itself; the others are SQLite's side files, which exist only
  // at times and are passed over when missing.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    const fs::path from = path + suffix;
    std::error_code ec;
    if (!fs::exists(from, ec)) continue;
    const fs::path to = path + ".corrupt" + suffix;
    // One copy is kept per suffix: a .corrupt file from an earlier failure makes way for the new
    // one.
    fs::remove(to, ec);
    fs::rename(from, to, ec);
    if (ec) Log::Warning("Game services: couldn't move " + from.string() + " aside: " + ec.message());
  }
}

}  // namespace

SqliteGameServices::SqliteGameServices() : SqliteGameServices(Config{}) {}

SqliteGameServices::SqliteGameServices(Config config)
    : config_(std::move(config)), db_(std::make_unique<SqliteDb>()) {
  // Only the path is settled here. The file is first opened by a registering call or by
  // Initialise, through EnsureOpen.
  path_ = config_.path.empty() ? DataFolder::Path() + "/" + kFileName : config_.path;
}

SqliteGameServices::~SqliteGameServices() = default;

// Gives local midnight of the Monday on or before t. The result serves as the key of weekly rows
// in bests, so a different rule here would cut existing weekly rows off from later queries.
std::chrono::system_clock::time_point SqliteGameServices::WeekStart(std::chrono::system_clock::time_point t) {
  const std::time_t now = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&now, &local);
  // Days since Monday: Sunday (0) gives 6, Monday (1) gives 0, Wednesday (3) gives 2.
  const int sinceMonday = (local.tm_wday + 6) % 7;  // tm_wday: 0 is Sunday
  // May fall to zero or below, which mktime carries into the month before: on a Wednesday the 1st
  // it becomes -1, two days before the 1st.
  local.tm_mday -= sinceMonday;
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  local.tm_isdst = -1;  // midnight may lie on the other side of a clock change
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// Tries the USER variable, then the password database, then a fixed name. Each candidate is
// trimmed and shortened first, and a blank one falls through to the next, so the result is never
// empty.
std::string SqliteGameServices::SystemUserName() {
  if (const char* user = std::getenv("USER"); user && *user) {
    if (std::string name = ProfileNameFrom(user); !name.empty()) return name;
  }
  passwd entry{};
  passwd* found = nullptr;
  char buffer[4096];
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name) {
    if (std::string name = ProfileNameFrom(found->pw_name); !name.empty()) return name;
  }
  return "Player";
}

// Whole Unix seconds, from the configured clock when there is one. Saved times and the choice of
// the current week both come from here, so they agree under a replaced clock.
int64_t SqliteGameServices::Now() const {
  const auto t = config_.now ? config_.now() : std::chrono::system_clock::now();
  return static_cast<int64_t>(std::chrono::system_clock::to_time_t(t));
}

// The period key in bests. Reports and queries both go through it, so two moments of the same
// local week give the same key and meet the same rows. A scope other than AllTime counts as
// weekly.
int64_t SqliteGameServices::Period(Scope scope, int64_t at) const {
  if (scope == Scope::AllTime) return kAllTime;
  return static_cast<int64_t>(std::chrono::system_clock::to_time_t(
      WeekStart(std::chrono::system_clock::from_time_t(static_cast<std::time_t>(at)))));
}

void SqliteGameServices::Fail(int code, const std::string& what) {
  // Read before anything below closes the connection, since Message would then say only "not
  // open". When opening itself failed there is no connection, and the code's general text is used.
  const std::string detail = db_->IsOpen() ? db_->Message() : sqlite3_errstr(code);
  std::string line;
  if (IsLock(code)) {
    // off_ stays unset for a lock, so a later EnsureOpen may try the file again.
    line = path_ + " is in use by another program (" + detail + "), so " + what +
           " failed; leaderboards and achievements stay off until it is free: close any other copy of the "
           "game, and they come back with the next sign-in";
  } else if (IsDamage(code)) {
    // Closed before the files are renamed, so SQLite is not left working on a file under its new
    // name. Clearing profile_ makes later requests fail their sign-in test.
    db_->Close();
    profile_ = 0;
    MoveAside(path_);
    // Off for the rest of the run: whatever damaged the file may still be at work on that folder.
    off_ = true;
    line = path_ + " is damaged (" + detail + "), so " + what + " failed; it was moved aside as " + path_ +
           ".corrupt (keep it to recover the scores); leaderboards and achievements are off until the game "
           "starts again with a new file";
  } else {
    line = path_ + " can't be read and written (" + detail + "), so " + what +
           " failed; leaderboards and achievements are off: check that the file and its folder are yours and "
           "writable, then start the game again";
  }
  // Every request of a start-up meets the same trouble: say it once.
  if (line == lastFailure_) return;
  // Only the latest line is remembered, so a different failure is still logged. EnsureOpen clears
  // it after a good open, which lets the same trouble be reported if it returns.
  lastFailure_ = line;
  Log::Warning("Game services: " + line);
}

// Opens, checks and prepares the file, or returns true at once when it is already open, so the
// checks run once per connection. After a failure the connection is closed again, and unless off_
// was set the next call starts from the beginning.
bool SqliteGameServices::EnsureOpen() {
  if (db_->IsOpen()) return true;
  if (off_) return false;
  int rc = db_->Open(path_, config_.busyTimeoutMs);
  if (rc != SQLITE_OK) {
    Fail(rc, "opening it");
    return false;
  }
  // A quick check reads every page: a garbage or truncated file shows here, not in a later write.
  {
    // The inner block finalizes the check statement before the connection is used further or
    // closed.
    SqliteDb::Statement check(*db_, "PRAGMA quick_check");
    std::string verdict;
    if (check.Next()) verdict = check.Text(0);
    rc = check.failed() ? check.code() : verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
  }
  // A new file has user_version 0, which is below kSchemaVersion, so it gets the number together
  // with its tables.
  int64_t version = 0;
  if (rc == SQLITE_OK) {
    SqliteDb::Statement v(*db_, "PRAGMA user_version");
    if (v.Next()) version = v.Int(0);
    if (v.failed()) rc = v.code();
  }
  if (rc == SQLITE_OK && version > kSchemaVersion) {
    // Closed before the schema step, so nothing of this version is written into the newer file.
    // off_ stops later calls from opening it again.
    db_->Close();
    off_ = true;
    Log::Warning("Game services: " + path_ + " was written by a newer version of the game (schema " +
                 std::to_string(version) +
                 "); it is left as it is and the services are off: update the game");
    return false;
  }
  // SQLite keeps this setting per connection and ignores a change inside a transaction, so it is
  // set after each open and before the BEGIN.
  if (rc == SQLITE_OK) rc = db_->Exec("PRAGMA foreign_keys = ON");
  if (rc == SQLITE_OK) {
    // Tables and version number are committed together, so a failure half way leaves neither.
    SqliteDb::Transaction tx(*db_);
    rc = tx.code();
    if (rc == SQLITE_OK) rc = db_->Exec(kSchema);
    if (rc == SQLITE_OK && version < kSchemaVersion) {
      rc = db_->Exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    }
    if (rc == SQLITE_OK) rc = tx.Commit();
  }
  if (rc != SQLITE_OK) {
    // Fail comes before Close because it reads the connection's message.
    Fail(rc, "opening it");
    db_->Close();
    return false;
  }
  lastFailure_.clear();
  // Names registered before the file could be opened.
  WriteNames("INSERT OR IGNORE INTO leaderboards(name) VALUES (?1)", boards_);
  WriteNames("INSERT OR IGNORE INTO achievements(name) VALUES (?1)", achievements_);
  // Asked again instead of returning true: if writing the names showed damage, Fail has closed the
  // connection.
  return db_->IsOpen();
}

// Inserts the names in one transaction, all or none; the connection must be open. An empty list
// returns before the BEGIN, so it doesn't take the write lock for nothing.
bool SqliteGameServices::WriteNames(const char* sql, const std::vector<std::string>& names) {
  if (names.empty()) return true;
  SqliteDb::Transaction tx(*db_);
  int rc = tx.code();
  for (size_t i = 0; rc == SQLITE_OK && i < names.size(); ++i) {
    SqliteDb::Statement insert(*db_, sql);
    insert.Bind(1, names[i]);
    // A finished insert reports SQLITE_DONE, which becomes SQLITE_OK because the loop and the
    // commit test for that.
    rc = insert.Run() == SQLITE_DONE ? SQLITE_OK : insert.code();
  }
  if (rc == SQLITE_OK) rc = tx.Commit();
  if (rc != SQLITE_OK) {
    Fail(rc, "registering names");
    return false;
  }
  return true;
}

void SqliteGameServices::RegisterLeaderboards(const std::vector<std::string>& names) {
  std::vector<std::string> added;
  for (const std::string& name : names) {
    // The set drops names already known, repeats within one call included: "a", "a" and "" add
    // just "a".
    if (!name.empty() && boardSet_.insert(name).second) added.push_back(name);
  }
  boards_.insert(boards_.end(), added.begin(), added.end());
  // The names are kept in boards_ first, so they last when the file can't be opened now. If this
  // call opens it, EnsureOpen writes the whole list and this second write changes nothing, thanks
  // to OR IGNORE.
  if (EnsureOpen()) WriteNames("INSERT OR IGNORE INTO leaderboards(name) VALUES (?1)", added);
}

// Works as RegisterLeaderboards does. The order in achievements_ is also the order in which
// LoadAchievements lists them.
void SqliteGameServices::RegisterAchievements(const std::vector<std::string>& names) {
  std::vector<std::string> added;
  for (const std::string& name : names) {
    if (!name.empty() && achievementSet_.insert(name).second) added.push_back(name);
  }
  achievements_.insert(achievements_.end(), added.begin(), added.end());
  if (EnsureOpen()) WriteNames("INSERT OR IGNORE INTO achievements(name) VALUES (?1)", added);
}

// Signs in by finding or creating the profile of that name. A call while signed in or signing in
// returns without a notification. When the file can't be used, the id stays 0 and listeners are
// told that the sign-in failed.
void SqliteGameServices::Initialise() {
  if (profile_ || signingIn_) return;
  signingIn_ = true;
  std::string name = ProfileNameFrom(profileName_);
  if (name.empty()) name = SystemUserName();
  int64_t id = 0;
  if (EnsureOpen()) {
    SqliteDb::Transaction tx(*db_);
    int rc = tx.code();
    if (rc == SQLITE_OK) {
      // An existing name is ignored and keeps its id and creation time. The id is then read by
      // name, which serves new and old profiles alike.
      SqliteDb::Statement insert(*db_, "INSERT OR IGNORE INTO profiles(name, created) VALUES (?1, ?2)");
      insert.Bind(1, name).Bind(2, Now());
      rc = insert.Run() == SQLITE_DONE ? SQLITE_OK : insert.code();
    }
    if (rc == SQLITE_OK) {
      SqliteDb::Statement select(*db_, "SELECT id FROM profiles WHERE name = ?1");
      select.Bind(1, name);
      if (select.Next()) id = select.Int(0);
      if (select.failed()) rc = select.code();
    }
    if (rc == SQLITE_OK) rc = tx.Commit();
    if (rc != SQLITE_OK) {
      // The id may come from a row that is rolled back with the failed commit, so it must not be
      // used.
      id = 0;
      Fail(rc, "signing in");
    }
  }
  if (id) Log::Info("Game services: signed in as '" + name + "'");
  // The session number is captured by value and compared with the current one, so a SignOut before
  // the answer runs makes it stale.
  Answer([this, id, name, session = session_] {
    if (session != session_) return;  // signed out meanwhile
    signingIn_ = false;
    profile_ = id;
    playerName_ = id ? name : std::string();
    NotifySignIn(id != 0);
  });
}

// The new session number discards a sign-in still waiting for its answer, and clearing signingIn_
// lets Initialise start again at once. The database stays open.
void SqliteGameServices::SignOut() {
  ++session_;
  signingIn_ = false;
  profile_ = 0;
  playerName_.clear();
}

// The row id in decimal, the same form QueryTop gives its entries, so the two can be compared to
// find the player in a list.
std::string SqliteGameServices::PlayerId() const {
  return profile_ ? std::to_string(profile_) : std::string();
}

// Tests against the names registered in this run, not those in the file, which may also hold names
// from earlier runs.
bool SqliteGameServices::Known(const std::set<std::string>& names, const std::string& name,
                               const char* kind) const {
  if (names.count(name)) return true;
  Log::Warning(std::string("Game services: no ") + kind + " named '" + name +
               "' is registered; the request is refused (register the name at start-up)");
  return false;
}

// Saves the report and updates both bests in one transaction, so the ranking can't disagree with
// the stored reports after a failure. A refused or failed report answers false.
void SqliteGameServices::ReportScore(const std::string& board, int64_t score, DoneCallback done) {
  bool ok = false;
  if (Known(boardSet_, board, "leaderboard") && profile_ && db_->IsOpen()) {
    SqliteDb::Transaction tx(*db_);
    int rc = tx.code();
    // Taken once, so the score row and both bests carry the same time and the week is chosen for
    // that moment.
    const int64_t now = Now();
    if (rc == SQLITE_OK) {
      SqliteDb::Statement insert(*db_,
                                 "INSERT INTO scores(board, profile, value, time) VALUES (?1, ?2, ?3, ?4)");
      insert.Bind(1, board).Bind(2, profile_).Bind(3, score).Bind(4, now);
      rc = insert.Run() == SQLITE_DONE ? SQLITE_OK : insert.code();
    }
    for (Scope scope : {Scope::AllTime, Scope::Weekly}) {
      if (rc != SQLITE_OK) break;
      SqliteDb::Statement best(*db_, kKeepBest);
      // With an all-time best of 70, a score of 50 leaves that row alone, yet it creates the
      // weekly row if it is the first of the week.
      best.Bind(1, board).Bind(2, Period(scope, now)).Bind(3, profile_).Bind(4, score).Bind(5, now);
      rc = best.Run() == SQLITE_DONE ? SQLITE_OK : best.code();
    }
    if (rc == SQLITE_OK) rc = tx.Commit();
    ok = rc == SQLITE_OK;
    if (!ok) Fail(rc, "saving a score of " + board);
  }
  if (done) Answer([done = std::move(done), ok] { done(ok); });
}

// Reads one page of the ranking. Ranks come from the position in the list: startRank 11 with count
// 10 skips 10 rows and numbers the rest 11 to 20. Equal scores still get different ranks, as kTop
// orders them by time and then by profile.
std::vector<GameServices::Entry> SqliteGameServices::QueryTop(const std::string& board, Scope scope,
                                                              int startRank, int count, bool& ok) {
  std::vector<Entry> entries;
  const int first = std::max(startRank, 1);
  SqliteDb::Statement query(*db_, kTop);
  // The lower bound on the count matters: SQLite takes a negative LIMIT as no limit. A count of
  // 500 becomes 100, and a startRank below 1 was raised to 1, so the offset is not negative.
  query.Bind(1, board)
      .Bind(2, Period(scope, Now()))
      .Bind(3, std::clamp(count, 0, kMaxCount))
      .Bind(4, first - 1);
  while (query.Next()) {
    const int rank = first + static_cast<int>(entries.size());
    entries.push_back(Entry{rank, std::to_string(query.Int(0)), query.Text(1), query.Int(2)});
  }
  ok = !query.failed();
  if (!ok) {
    Fail(query.code(), "loading the scores of " + board);
    // Rows read before the failure are dropped, so a partial page is not passed on.
    entries.clear();
  }
  return entries;
}

// The rank is the number of bests ahead plus one. For a best of 50 at time 200, others with 70 and
// with 50 at time 100 make two ahead, so rank 3. A player without a score gives ok with no entry,
// which is not a failure.
std::optional<GameServices::Entry> SqliteGameServices::QueryOwn(const std::string& board, Scope scope,
                                                                bool& ok) {
  // Fixed once, so both queries look at the same week even if a new one starts between them.
  const int64_t period = Period(scope, Now());
  SqliteDb::Statement own(*db_, kOwn);
  own.Bind(1, board).Bind(2, period).Bind(3, profile_);
  std::optional<Entry> entry;
  int rc = SQLITE_OK;
  if (own.Next()) {
    // own stays on its row while this second statement runs, so its columns can still be read
    // below.
    SqliteDb::Statement ahead(*db_, kAhead);
    ahead.Bind(1, board).Bind(2, period).Bind(3, profile_).Bind(4, own.Int(0)).Bind(5, own.Int(1));
    if (ahead.Next()) entry = Entry{static_cast<int>(ahead.Int(0)) + 1, PlayerId(), own.Text(2), own.Int(0)};
    if (ahead.failed()) rc = ahead.code();
  }
  if (own.failed()) rc = own.code();
  ok = rc == SQLITE_OK;
  if (!ok) {
    Fail(rc, "loading the player's score of " + board);
    entry.reset();
  }
  return entry;
}

void SqliteGameServices::LoadPlayerScore(const std::string& board, Scope scope,
                                         PlayerScoreCallback callback) {
  bool ok = false;
  std::optional<Entry> entry;
  if (Known(boardSet_, board, "leaderboard") && profile_ && db_->IsOpen()) {
    entry = QueryOwn(board, scope, ok);
  }
  if (callback) Answer([callback = std::move(callback), ok, entry] { callback(ok, entry); });
}

void SqliteGameServices::LoadScores(const std::string& board, Scope scope, int startRank, int count,
                                    ScoresCallback callback) {
  Scores scores;
  if (Known(boardSet_, board, "leaderboard") && profile_ && db_->IsOpen()) {
    bool listed = false, own = false;
    scores.entries = QueryTop(board, scope, startRank, count, listed);
    // The player's own entry is read even when it lies outside the requested page.
    if (listed) scores.player = QueryOwn(board, scope, own);
    scores.signedIn = listed && own;
    // The answer is whole or empty: if either query fails, the entries already read are discarded
    // too.
    if (!scores.signedIn) scores = Scores{};
  }
  if (callback) Answer([callback = std::move(callback), scores = std::move(scores)] { callback(scores); });
}

bool SqliteGameServices::WriteProgress(const std::string& achievement, double percent) {
  if (!Known(achievementSet_, achievement, "achievement") || !profile_ || !db_->IsOpen()) return false;
  // Tested before the clamp, which would leave NaN as it is and turn infinity into a full 100.
  if (!std::isfinite(percent)) {
    Log::Warning("Game services: progress " + std::to_string(percent) + " of '" + achievement +
                 "' is not a number of percent; refused");
    return false;
  }
  percent = std::clamp(percent, 0.0, 100.0);
  SqliteDb::Transaction tx(*db_);
  int rc = tx.code();
  if (rc == SQLITE_OK) {
    // Progress only goes up, and the time of the unlock is the first time it reached 100.
    SqliteDb::Statement upsert(*db_, R"sql(
      INSERT INTO progress(achievement, profile, percent, unlocked)
      VALUES (?1, ?2, ?3, CASE WHEN ?3 >= 100 THEN ?4 END)
      ON CONFLICT(achievement, profile) DO UPDATE SET
        percent = MAX(percent, excluded.percent),
        unlocked = COALESCE(unlocked, excluded.unlocked))sql");
    // Reports of 60 and then 40 keep 60. Reaching 100 at time 500 and reporting 30 at time 900
    // leaves 100 percent, unlocked at 500.
    upsert.Bind(1, achievement).Bind(2, profile_).Bind(3, percent).Bind(4, Now());
    rc = upsert.Run() == SQLITE_DONE ? SQLITE_OK : upsert.code();
  }
  if (rc == SQLITE_OK) rc = tx.Commit();
  if (rc != SQLITE_OK) {
    Fail(rc, "saving the progress of " + achievement);
    return false;
  }
  return true;
}

void SqliteGameServices::ReportProgress(const std::string& achievement, double percent, DoneCallback done) {
  const bool ok = WriteProgress(achievement, percent);
  if (done) Answer([done = std::move(done), ok] { done(ok); });
}

// Shares the path of ReportProgress, so unlocking again succeeds and keeps the first unlock time.
void SqliteGameServices::UnlockAchievement(const std::string& achievement, DoneCallback done) {
  ReportProgress(achievement, 100, std::move(done));
}

void SqliteGameServices::LoadAchievements(AchievementsCallback callback) {
  bool ok = false;
  std::vector<Achievement> list;
  if (profile_ && db_->IsOpen()) {
    std::map<std::string, Achievement> progress;
    SqliteDb::Statement query(
        *db_, "SELECT achievement, percent, unlocked IS NOT NULL FROM progress WHERE profile = ?1");
    query.Bind(1, profile_);
    while (query.Next())
      progress[query.Text(0)] = Achievement{query.Text(0), query.Real(1), query.Int(2) != 0};
    ok = !query.failed();
    if (ok) {
      // Goes through the registered names, not the rows, so an achievement without a report
      // appears with 0 percent and a stored name not registered in this run is left out.
      for (const std::string& name : achievements_) {
        auto it = progress.find(name);
        list.push_back(it != progress.end() ? it->second : Achievement{name, 0, false});
      }
    } else {
      Fail(query.code(), "loading the achievements");
    }
  }
  if (callback) Answer([callback = std::move(callback), ok, list = std::move(list)] { callback(ok, list); });
}

void SqliteGameServices::LoadFriends(FriendsCallback callback) {
  // A local profile has no friends to load; the list is empty but the request is served.
  const bool ok = profile_ != 0;
  if (callback) Answer([callback = std::move(callback), ok] { callback(ok, {}); });
}

void SqliteGameServices::ShowLeaderboards() {
  if (profile_) LeaderboardsPanel::Open();
}

void SqliteGameServices::ShowLeaderboard(const std::string& board) {
  // The sign-in is tested first, so a signed-out call does nothing and logs no warning about the
  // name.
  if (profile_ && Known(boardSet_, board, "leaderboard")) LeaderboardPanel::Open(board);
}

void SqliteGameServices::ShowAchievements() {
  if (profile_) AchievementsPanel::Open();
}

}  // namespace kelpa
