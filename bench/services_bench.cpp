// The local game services on a board of 20 000 reports from 2 000 profiles, as the main thread
// pays for them: a score report (one transaction, synced to the disk, keeping the player's bests)
// and the top ten with the player's own entry and rank, all time and this week. Compared in the
// same run with the bare SQLite work: one INSERT in a transaction of its own, and the plain
// best-ten query over every report (no best per player, no ranks, no player's entry).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/services/sqlite_game_services.h"

namespace kelpa {
namespace {

constexpr int kProfiles = 2000;
constexpr int kReportsEach = 10;

// A services file filled once per run; each benchmark signs in as the last profile.
class Board {
 public:
  Board() {
    Log::SetEchoToStderr(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "kelpa_bench_XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    path_ = dir_ + "/services.db";
    Open();
    // Filled with raw inserts in one transaction: the set-up is not what is measured.
    sqlite3* db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* profile = nullptr;
    sqlite3_stmt* score = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO profiles(id, name, created) VALUES (?1, ?2, 0)", -1, &profile,
                       nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO scores(board, profile, value, time) VALUES ('Pipeline', ?1, ?2, ?3)",
                       -1, &score, nullptr);
    const int64_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    for (int p = 1; p <= kProfiles; ++p) {
      const std::string name = "P" + std::to_string(p);
      sqlite3_bind_int(profile, 1, p);
      sqlite3_bind_text(profile, 2, name.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(profile);
      sqlite3_reset(profile);
      for (int r = 0; r < kReportsEach; ++r) {
        sqlite3_bind_int(score, 1, p);
        sqlite3_bind_int64(score, 2, (p * 7919 + r * 104729) % 100000);
        sqlite3_bind_int64(score, 3, now - (r * 86400 * 3));  // spread over a month
        sqlite3_step(score);
        sqlite3_reset(score);
      }
    }
    sqlite3_finalize(profile);
    sqlite3_finalize(score);
    // Each player's bests, all time and this week, as the reports would have left them.
    sqlite3_stmt* bests = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO bests(board, period, profile, value, time) SELECT board, ?1, profile, "
                       "MAX(value), MIN(time) FROM scores WHERE time >= ?2 GROUP BY board, profile",
                       -1, &bests, nullptr);
    const int64_t week = std::chrono::system_clock::to_time_t(
        SqliteGameServices::WeekStart(std::chrono::system_clock::from_time_t(static_cast<std::time_t>(now))));
    for (auto [period, since] : {std::pair{INT64_MIN, INT64_MIN}, std::pair{week, week}}) {
      sqlite3_bind_int64(bests, 1, period);
      sqlite3_bind_int64(bests, 2, since);
      sqlite3_step(bests);
      sqlite3_reset(bests);
    }
    sqlite3_finalize(bests);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  ~Board() {
    services.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    Log::SetEchoToStderr(true);
  }

  void Open() {
    SqliteGameServices::Config config;
    config.path = path_;
    services = std::make_unique<SqliteGameServices>(config);
    services->RegisterLeaderboards({"Pipeline"});
    services->SetProfileName("P" + std::to_string(kProfiles));
    services->Initialise();
    services->DeliverAnswers();
  }

  const std::string& path() const { return path_; }
  std::unique_ptr<SqliteGameServices> services;

 private:
  std::string dir_;
  std::string path_;
};

Board& TheBoard() {
  static Board board;
  return board;
}

void BM_ReportScore(benchmark::State& state) {
  Board& b = TheBoard();
  int64_t value = 1;
  for (auto _ : state) {
    b.services->ReportScore("Pipeline", value++);
    b.services->DeliverAnswers();
  }
}
BENCHMARK(BM_ReportScore)->Unit(benchmark::kMillisecond);

// The reference: the one row a report adds, in a transaction of its own, on the same file.
void BM_BareInsert(benchmark::State& state) {
  TheBoard();
  sqlite3* db = nullptr;
  sqlite3_open(TheBoard().path().c_str(), &db);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO scores(board, profile, value, time) VALUES ('Pipeline', 1, ?1, 0)", -1,
                     &insert, nullptr);
  int64_t value = 1;
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_int64(insert, 1, value++);
    sqlite3_step(insert);
    sqlite3_reset(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond);

void BM_LoadTopTen(benchmark::State& state) {
  Board& b = TheBoard();
  const auto scope = state.range(0) ? GameServices::Scope::Weekly : GameServices::Scope::AllTime;
  size_t rows = 0;
  for (auto _ : state) {
    b.services->LoadScores("Pipeline", scope, 1, GameServices::kTopCount,
                           [&](const GameServices::Scores& s) { rows += s.entries.size(); });
    b.services->DeliverAnswers();
  }
  benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_LoadTopTen)->Arg(0)->Arg(1)->ArgName("weekly")->Unit(benchmark::kMillisecond);

// The reference: the ten best reports, without each player's best, ranks or the player's own row.
void BM_BareTopTen(benchmark::State& state) {
  TheBoard();
  sqlite3* db = nullptr;
  sqlite3_open(TheBoard().path().c_str(), &db);
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(
      db, "SELECT profile, value FROM scores WHERE board = 'Pipeline' ORDER BY value DESC LIMIT 10", -1,
      &query, nullptr);
  int64_t sum = 0;
  for (auto _ : state) {
    while (sqlite3_step(query) == SQLITE_ROW) sum += sqlite3_column_int64(query, 1);
    sqlite3_reset(query);
  }
  benchmark::DoNotOptimize(sum);
  sqlite3_finalize(query);
  sqlite3_close(db);
}
BENCHMARK(BM_BareTopTen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelpa

BENCHMARK_MAIN();
