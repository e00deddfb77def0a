#pragma once
// The local game services: one SQLite file, <data>/services.db, made on first use. Profiles by
// name, every score report kept with its time, and with it each player's best of the board all
// time and of the report's week (from Monday 00:00 local time), which is what the leaderboards
// rank; achievement progress per profile that only goes up. Every write is one transaction;
// statements bind their values.
//
// A file that is locked by another program, cannot be opened or is damaged never stops the game:
// the log says which file and what to do, sign-in fails (the listeners hear it) and every request
// is answered as not signed in. A damaged file is moved aside as services.db.corrupt and the
// services stay off for the run (the next start of the game makes a new file); a locked or
// unreadable one is left alone and tried again at the next sign-in.

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/services/game_services.h"

namespace kelpa {

class SqliteDb;

class SqliteGameServices : public GameServices {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  struct Config {
    std::string path;  // empty: <data>/services.db
    Clock now;         // empty: the system clock; tests set "now" through it
    // How long a statement waits for another program's lock before it gives up. Short, because
    // the game waits with it on the main thread.
    int busyTimeoutMs = 250;
  };

  SqliteGameServices();
  explicit SqliteGameServices(Config config);
  ~SqliteGameServices() override;

  void RegisterLeaderboards(const std::vector<std::string>& names) override;
  void RegisterAchievements(const std::vector<std::string>& names) override;
  std::vector<std::string> Leaderboards() const override { return boards_; }

  bool IsKitInitialised() const override { return kitInitialised_; }
  void InitialiseKit() override { kitInitialised_ = true; }

  void SetProfileName(const std::string& name) override { profileName_ = name; }
  void Initialise() override;
  bool IsInitialised() const override { return profile_ != 0; }
  void SignOut() override;
  std::string PlayerName() const override { return profile_ ? playerName_ : std::string(); }
  std::string PlayerId() const override;

  void ReportScore(const std::string& board, int64_t score, DoneCallback done = {}) override;
  void LoadPlayerScore(const std::string& board, Scope scope, PlayerScoreCallback callback) override;
  void LoadScores(const std::string& board, Scope scope, int startRank, int count,
                  ScoresCallback callback) override;
  void ReportProgress(const std::string& achievement, double percent, DoneCallback done = {}) override;
  void UnlockAchievement(const std::string& achievement, DoneCallback done = {}) override;
  void LoadAchievements(AchievementsCallback callback) override;
  void LoadFriends(FriendsCallback callback) override;

  void ShowLeaderboards() override;
  void ShowLeaderboard(const std::string& board) override;
  void ShowAchievements() override;

  const std::string& Path() const { return path_; }
  // The first second of the week holding `t`: Monday 00:00 local time.
  static std::chrono::system_clock::time_point WeekStart(std::chrono::system_clock::time_point t);
  // The name a sign-in uses without a profile name set: $USER, the passwd entry, else "Player".
  static std::string SystemUserName();

 private:
  // Opens the file and makes the tables when not open yet; false (logged) when it can't be used.
  bool EnsureOpen();
  bool WriteNames(const char* sql, const std::vector<std::string>& names);
  // Logs a failure of the file with what to do; a damaged file is closed and moved aside.
  void Fail(int code, const std::string& what);
  bool Known(const std::set<std::string>& names, const std::string& name, const char* kind) const;
  int64_t Now() const;
  // The period of the bests a scope reads at a time (seconds): all time, or that time's week.
  int64_t Period(Scope scope, int64_t at) const;
  bool WriteProgress(const std::string& achievement, double percent);
  std::vector<Entry> QueryTop(const std::string& board, Scope scope, int startRank, int count, bool& ok);
  std::optional<Entry> QueryOwn(const std::string& board, Scope scope, bool& ok);

  Config config_;
  std::string path_;
  std::unique_ptr<SqliteDb> db_;
  bool kitInitialised_ = false;
  std::vector<std::string> boards_;  // registration order
  std::set<std::string> boardSet_;
  std::vector<std::string> achievements_;
  std::set<std::string> achievementSet_;
  std::string profileName_;
  std::string playerName_;
  int64_t profile_ = 0;  // the signed-in profile's row; 0: not signed in
  bool signingIn_ = false;
  bool off_ = false;         // a damaged or newer file: no more tries this run
  std::string lastFailure_;  // the last trouble logged, so a run of failing requests logs it once
  int session_ = 0;          // counts sign-outs, so a sign-in answered after one is dropped
};

}  // namespace kelpa
