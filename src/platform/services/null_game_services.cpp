/*
 * Refuses service requests by handing Answer a closure that owns the caller's callback and calls
 * it with a failed or empty result, ignoring boards, ranks and scores. Requests that report plain
 * success or failure share Refuse.
 */
#include "platform/services/null_game_services.h"

#include <algorithm>
#include <utility>

namespace kelpa {

void NullGameServices::RegisterLeaderboards(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // Names already held are skipped, so repeated registration keeps first-seen order: {a, b}
    // followed by {b, c} leaves a, b, c.
    if (std::find(leaderboards_.begin(), leaderboards_.end(), name) == leaderboards_.end()) {
      leaderboards_.push_back(name);
    }
  }
}

void NullGameServices::RegisterAchievements(const std::vector<std::string>&) {}

void NullGameServices::Initialise() {
  Answer([this] { NotifySignIn(false); });
}

void NullGameServices::Refuse(DoneCallback done) {
  // Calling an empty std::function throws std::bad_function_call, so a request made without a
  // callback passes nothing to Answer. The load methods below make the same check.
  if (done) Answer([done = std::move(done)] { done(false); });
}

void NullGameServices::ReportScore(const std::string&, int64_t, DoneCallback done) {
  Refuse(std::move(done));
}

void NullGameServices::LoadPlayerScore(const std::string&, Scope, PlayerScoreCallback callback) {
  if (callback) Answer([callback = std::move(callback)] { callback(false, std::nullopt); });
}

void NullGameServices::LoadScores(const std::string&, Scope, int, int, ScoresCallback callback) {
  if (callback) Answer([callback = std::move(callback)] { callback(Scores{}); });
}

void NullGameServices::ReportProgress(const std::string&, double, DoneCallback done) {
  Refuse(std::move(done));
}

void NullGameServices::UnlockAchievement(const std::string&, DoneCallback done) {
  Refuse(std::move(done));
}

void NullGameServices::LoadAchievements(AchievementsCallback callback) {
  if (callback) Answer([callback = std::move(callback)] { callback(false, {}); });
}

void NullGameServices::LoadFriends(FriendsCallback callback) {
  if (callback) Answer([callback = std::move(callback)] { callback(false, {}); });
}

}  // namespace kelpa
