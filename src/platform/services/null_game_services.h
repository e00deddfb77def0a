#pragma once
// Game services that are never signed in: the stand-in until an implementation is installed, and a
// base for test doubles that override only what they look at. It remembers the kit flag and the
// registered names; every request is answered (a frame later, like the real ones) as not signed in,
// and a sign-in attempt is answered as failed.

#include "platform/services/game_services.h"

namespace kelpa {

class NullGameServices : public GameServices {
 public:
  void RegisterLeaderboards(const std::vector<std::string>& names) override;
  void RegisterAchievements(const std::vector<std::string>& names) override;
  std::vector<std::string> Leaderboards() const override { return leaderboards_; }

  bool IsKitInitialised() const override { return kitInitialised_; }
  void InitialiseKit() override { kitInitialised_ = true; }

  void SetProfileName(const std::string&) override {}
  void Initialise() override;
  bool IsInitialised() const override { return false; }
  void SignOut() override {}
  std::string PlayerName() const override { return {}; }
  std::string PlayerId() const override { return {}; }

  void ReportScore(const std::string& board, int64_t score, DoneCallback done = {}) override;
  void LoadPlayerScore(const std::string& board, Scope scope, PlayerScoreCallback callback) override;
  void LoadScores(const std::string& board, Scope scope, int startRank, int count,
                  ScoresCallback callback) override;
  void ReportProgress(const std::string& achievement, double percent, DoneCallback done = {}) override;
  void UnlockAchievement(const std::string& achievement, DoneCallback done = {}) override;
  void LoadAchievements(AchievementsCallback callback) override;
  void LoadFriends(FriendsCallback callback) override;

  void ShowLeaderboards() override {}
  void ShowLeaderboard(const std::string&) override {}
  void ShowAchievements() override {}

 protected:
  void Refuse(DoneCallback done);

 private:
  bool kitInitialised_ = false;
  std::vector<std::string> leaderboards_;
};

}  // namespace kelpa
