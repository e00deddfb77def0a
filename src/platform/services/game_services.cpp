#include "platform/services/game_services.h"

#include <utility>

namespace kelpa {
namespace {

// Stands in until a real implementation is installed: nobody is ever signed in.
class NullGameServices : public GameServices {
 public:
  bool IsKitInitialised() const override { return kitInitialised_; }
  void InitialiseKit() override { kitInitialised_ = true; }
  bool IsInitialised() const override { return initialised_; }
  void Initialise() override { initialised_ = true; }
  bool IsSignedIn() const override { return false; }
  std::string PlayerName() const override { return {}; }

  void ReportScore(const std::string&, int64_t, DoneCallback done) override { Refuse(done); }
  void LoadScores(const std::string&, Scope, ScoresCallback callback) override {
    if (callback) callback(Scores{});
  }
  void UnlockAchievement(const std::string&, DoneCallback done) override { Refuse(done); }
  void ReportProgress(const std::string&, double, DoneCallback done) override { Refuse(done); }
  void ShowLeaderboards() override {}
  void ShowAchievements() override {}

 private:
  static void Refuse(const DoneCallback& done) {
    if (done) done(false);
  }

  bool kitInitialised_ = false;
  bool initialised_ = false;
};

std::unique_ptr<GameServices>& Installed() {
  static std::unique_ptr<GameServices> services;
  return services;
}

GameServices& Null() {
  static NullGameServices services;
  return services;
}

}  // namespace

GameServices& GameServices::Instance() {
  auto& installed = Installed();
  return installed ? *installed : Null();
}

void GameServices::SetInstance(std::unique_ptr<GameServices> services) {
  Installed() = std::move(services);
}

}  // namespace kelpa
