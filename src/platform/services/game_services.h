#pragma once
// The platform's game services as the game sees them: the services kit, sign-in to a local
// profile, leaderboards (report a score, load the player's own score and the scores of a time
// scope), achievements (progress in percent, unlock), the friend list, and the services' own
// screens (all leaderboards, one leaderboard, the achievements).
//
// Every answer arrives as a callback on the main thread in a later frame, as on a phone: answers
// wait in a queue that the GameServicesPump system delivers once per frame, never inside the call
// that asked. The sign-in's result reaches the sign-in listeners the same way.
//
// The game names its leaderboards and achievements once at start-up (RegisterLeaderboards,
// RegisterAchievements); a request for a name that is not registered is refused with a log line.
//
// One implementation is installed for the run; until one is, NullGameServices answers (never
// signed in).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/service_answers.h"

namespace kelpa {

class GameServices {
 public:
  enum class Scope { AllTime, Weekly };  // weekly: since Monday 00:00 local time

  struct Entry {
    int rank = 0;  // 1 is the best
    std::string userId;
    std::string userName;
    int64_t value = 0;
  };

  struct Scores {
    bool signedIn = false;        // false: the request was not served, the lists are empty
    std::vector<Entry> entries;   // best first
    std::optional<Entry> player;  // the signed-in player's own entry, when they have one
  };

  struct Achievement {
    std::string name;
    double percent = 0;  // 0..100; never goes down
    bool unlocked = false;
  };

  struct Friend {
    std::string userId;
    std::string userName;
  };

  using DoneCallback = std::function<void(bool ok)>;
  using ScoresCallback = std::function<void(const Scores&)>;
  // ok false: not signed in or a bad name; an empty entry: the player has no score there.
  using PlayerScoreCallback = std::function<void(bool ok, const std::optional<Entry>& entry)>;
  using AchievementsCallback = std::function<void(bool ok, const std::vector<Achievement>&)>;
  using FriendsCallback = std::function<void(bool ok, const std::vector<Friend>&)>;
  using Listener = std::function<void()>;

  static constexpr int kTopCount = 10;  // entries the leaderboard screen shows

  GameServices() = default;
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;
  virtual ~GameServices() = default;

  // The installed implementation, else the null one; never null.
  static GameServices& Instance();
  // Installs the implementation for the run; null goes back to the null implementation. Answers
  // still waiting in the old one are dropped. Not from inside an answer.
  static void SetInstance(std::unique_ptr<GameServices> services);

  // The game's names, at start-up; registering a name again is harmless.
  virtual void RegisterLeaderboards(const std::vector<std::string>& names) = 0;
  virtual void RegisterAchievements(const std::vector<std::string>& names) = 0;
  virtual std::vector<std::string> Leaderboards() const = 0;  // registered, in order

  // The services kit that must be up before anything else of the platform (start-up scene).
  virtual bool IsKitInitialised() const = 0;
  virtual void InitialiseKit() = 0;

  // The profile name the next sign-in uses; empty: the system user's name, else "Player".
  virtual void SetProfileName(const std::string& name) = 0;
  // Starts the sign-in unless signed in or already signing in; the listeners hear how it went.
  virtual void Initialise() = 0;
  // Signed in and ready.
  virtual bool IsInitialised() const = 0;
  virtual void SignOut() = 0;
  virtual std::string PlayerName() const = 0;  // empty when not signed in
  virtual std::string PlayerId() const = 0;    // empty when not signed in

  virtual void ReportScore(const std::string& board, int64_t score, DoneCallback done = {}) = 0;
  virtual void LoadPlayerScore(const std::string& board, Scope scope, PlayerScoreCallback callback) = 0;
  // `count` entries from `startRank` (1: the best) on, best first, with the player's own entry.
  virtual void LoadScores(const std::string& board, Scope scope, int startRank, int count,
                          ScoresCallback callback) = 0;

  // Progress goes up only; 100 unlocks.
  virtual void ReportProgress(const std::string& achievement, double percent, DoneCallback done = {}) = 0;
  virtual void UnlockAchievement(const std::string& achievement, DoneCallback done = {}) = 0;
  // Every registered achievement, in order, with the player's progress.
  virtual void LoadAchievements(AchievementsCallback callback) = 0;
  virtual void LoadFriends(FriendsCallback callback) = 0;

  // The services' own screens, panels over the current screen; nothing happens when not signed in.
  virtual void ShowLeaderboards() = 0;
  virtual void ShowLeaderboard(const std::string& board) = 0;
  virtual void ShowAchievements() = 0;

  // Sign-in results for a title screen; returns a handle for UnsubscribeSignIn. Either may be empty.
  int SubscribeSignIn(Listener succeeded, Listener failed);
  void UnsubscribeSignIn(int handle);

  // Runs the answers queued before this call (the pump's job, once per frame).
  size_t DeliverAnswers() { return answers_.Deliver(); }
  size_t PendingAnswers() const { return answers_.Pending(); }

 protected:
  // Queues an answer for the next delivery.
  void Answer(std::function<void()> answer) { answers_.Post(std::move(answer)); }
  // Tells the listeners (at delivery, when called from an answer).
  void NotifySignIn(bool succeeded);

 private:
  struct Listeners {
    Listener succeeded;
    Listener failed;
  };
  ServiceAnswers answers_;
  std::map<int, Listeners> listeners_;
  int nextListener_ = 1;
};

}  // namespace kelpa
