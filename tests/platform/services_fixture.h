#pragma once
// The SQLite game services on a file of the test's own, with a clock the test sets ("now"), the
// log captured, and helpers that make a request and deliver its answer as the next frame would.
// The helpers work on `services` while the test holds it (not after it was installed).

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/sqlite_game_services.h"
#include "temp_data_folder.h"

namespace kelpa::test {

using TimePoint = std::chrono::system_clock::time_point;

// A moment of local time, as the player's clock shows it.
inline TimePoint LocalTime(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

inline const std::vector<std::string> kBoards = {"Pipeline", "CareerEarnings"};
inline const std::vector<std::string> kAchievements = {"KaitoWinsPipeline", "TaviWorldChampion"};

// The services and helpers, for fixtures to hold (the UI tests hold a UIFixture too).
class TestServices {
 public:
  TestServices() {
    Log::SetEchoToStderr(false);
    Log::StartCapture();
  }
  ~TestServices() {
    if (installed) GameServices::SetInstance(nullptr);
    services.reset();
    Log::StopCapture();
    Log::SetEchoToStderr(true);
  }
  TestServices(const TestServices&) = delete;
  TestServices& operator=(const TestServices&) = delete;

  std::string DbPath() const { return folder / "services.db"; }

  // A fresh services object on the test's file, as a new start of the game makes it.
  void Open(int busyTimeoutMs = 250) {
    if (installed) GameServices::SetInstance(nullptr);
    installed = nullptr;
    services.reset();
    SqliteGameServices::Config config;
    config.path = DbPath();
    config.now = [this] { return now; };
    config.busyTimeoutMs = busyTimeoutMs;
    services = std::make_unique<SqliteGameServices>(config);
    services->RegisterLeaderboards(kBoards);
    services->RegisterAchievements(kAchievements);
  }

  // Signs in under `name`; false when the sign-in failed.
  bool SignIn(const std::string& name) {
    S().SignOut();
    S().SetProfileName(name);
    S().Initialise();
    S().DeliverAnswers();
    return S().IsInitialised();
  }

  bool Report(const std::string& board, int64_t value) {
    std::optional<bool> ok;
    S().ReportScore(board, value, [&](bool done) { ok = done; });
    S().DeliverAnswers();
    EXPECT_TRUE(ok.has_value()) << "the report was answered";
    return ok.value_or(false);
  }

  GameServices::Scores Load(const std::string& board, GameServices::Scope scope, int start = 1,
                            int count = GameServices::kTopCount) {
    std::optional<GameServices::Scores> scores;
    S().LoadScores(board, scope, start, count, [&](const GameServices::Scores& s) { scores = s; });
    S().DeliverAnswers();
    EXPECT_TRUE(scores.has_value()) << "the scores were answered";
    return scores.value_or(GameServices::Scores{});
  }

  std::optional<GameServices::Entry> PlayerScore(const std::string& board, GameServices::Scope scope) {
    std::optional<GameServices::Entry> entry;
    bool answered = false;
    S().LoadPlayerScore(board, scope, [&](bool, const std::optional<GameServices::Entry>& e) {
      answered = true;
      entry = e;
    });
    S().DeliverAnswers();
    EXPECT_TRUE(answered);
    return entry;
  }

  std::vector<GameServices::Achievement> Achievements() {
    std::vector<GameServices::Achievement> list;
    S().LoadAchievements([&](bool, const std::vector<GameServices::Achievement>& l) { list = l; });
    S().DeliverAnswers();
    return list;
  }

  // Hands the services to the run (GameServices::Instance), as the app does; the helpers go on
  // working on them.
  SqliteGameServices& Install() {
    installed = services.get();
    GameServices::SetInstance(std::move(services));
    return *installed;
  }
  SqliteGameServices& S() { return installed ? *installed : *services; }

  TempFolder folder{"kelpa_services"};
  TimePoint now = LocalTime(2024, 6, 5);  // a Wednesday
  std::unique_ptr<SqliteGameServices> services;
  SqliteGameServices* installed = nullptr;
};

class ServicesFixture : public ::testing::Test, public TestServices {};

}  // namespace kelpa::test
