#pragma once
// The platform's game services as the game sees them: the services kit, sign-in, leaderboards
// (report a score, load the scores of a time scope with the player's own entry, the leaderboard
// screen) and achievements (unlock, progress, the achievements screen).
//
// One implementation is installed for the run; until one is, a null implementation answers: it
// remembers the two initialisation flags, is never signed in, drops reports and answers every
// request at once as "not signed in". Callers skip what needs a signed-in player.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelpa {

class GameServices {
 public:
  enum class Scope { AllTime, Weekly };

  struct Entry {
    int rank = 0;  // 1 is the best
    std::string userName;
    int64_t value = 0;
  };

  struct Scores {
    bool signedIn = false;        // false: the request was not served, the lists are empty
    std::vector<Entry> entries;   // best first
    std::optional<Entry> player;  // the signed-in player's own entry, when they have one
  };

  using ScoresCallback = std::function<void(const Scores&)>;
  using DoneCallback = std::function<void(bool ok)>;

  virtual ~GameServices() = default;

  // The installed implementation, else the null one; never null.
  static GameServices& Instance();
  // Installs the implementation for the run; null goes back to the null implementation.
  static void SetInstance(std::unique_ptr<GameServices> services);

  // The services kit that must be up before anything else of the platform (start-up scene).
  virtual bool IsKitInitialised() const = 0;
  virtual void InitialiseKit() = 0;

  // The game services proper, brought up once; signing in follows on its own.
  virtual bool IsInitialised() const = 0;
  virtual void Initialise() = 0;
  virtual bool IsSignedIn() const = 0;
  virtual std::string PlayerName() const = 0;  // empty when not signed in

  // Answers (when a callback is given) arrive on the main thread, never inside the call that
  // asked for them unless the implementation has nothing to wait for.
  virtual void ReportScore(const std::string& board, int64_t score, DoneCallback done = {}) = 0;
  virtual void LoadScores(const std::string& board, Scope scope, ScoresCallback callback) = 0;
  virtual void UnlockAchievement(const std::string& id, DoneCallback done = {}) = 0;
  virtual void ReportProgress(const std::string& id, double percent, DoneCallback done = {}) = 0;

  // The services' own screens; nothing happens when not signed in.
  virtual void ShowLeaderboards() = 0;
  virtual void ShowAchievements() = 0;
};

}  // namespace kelpa
