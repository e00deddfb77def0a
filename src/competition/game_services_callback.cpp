/*
 * Puts a signed-in check in front of the platform's game services. A screen asked for while signed
 * out starts the sign-in instead, and the request is not kept, so the player has to ask again;
 * unlocks and scores are then dropped without a word. LoadFriends answers with dialogs, and
 * SignOut passes straight through.
 */
#include "competition/game_services_callback.h"

#include <map>

#include "platform/core/log.h"
#include "platform/services/alert_dialog.h"
#include "platform/services/game_services.h"

namespace kelpa {
namespace {

GameServices& Services() {
  return GameServices::Instance();
}

bool SignedIn() {
  return Services().IsInitialised();
}

}  // namespace

void GameServicesCallback::Init() {
  if (!SignedIn()) Services().Initialise();
}

void GameServicesCallback::ShowLeaderboardUI() {
  if (SignedIn()) {
    Services().ShowLeaderboards();
  } else {
    Services().Initialise();
  }
}

void GameServicesCallback::ShowSelectedLeaderboardUI(const std::string& ldbName) {
  if (SignedIn()) {
    Services().ShowLeaderboard(ldbName);
  } else {
    Services().Initialise();
  }
}

void GameServicesCallback::ShowAchievementUI() {
  if (SignedIn()) {
    Services().ShowAchievements();
  } else {
    Services().Initialise();
  }
}

void GameServicesCallback::UnlockAchievement(const std::string& achName) {
  if (SignedIn()) Services().UnlockAchievement(achName);
}

void GameServicesCallback::ReportScore(const std::string& ldbName, int score) {
  if (SignedIn()) Services().ReportScore(ldbName, score);
}

void GameServicesCallback::LoadLocalUserScore(const std::string& ldbName) {
  if (SignedIn()) Services().LoadPlayerScore(ldbName, GameServices::Scope::AllTime, [](bool, const auto&) {});
}

void GameServicesCallback::LoadFriends() {
  if (!SignedIn()) {
    AlertDialog::Show("Alert", "You need to initialize the module first.");
    return;
  }
  // The callback captures nothing, so it depends on no object that may be gone when the answer
  // comes. A failed load ends without a dialog.
  Services().LoadFriends([](bool ok, const std::vector<GameServices::Friend>& friends) {
    if (!ok) return;
    if (friends.empty()) {
      AlertDialog::Show("Load Friends Result", "Couldn't find any friend.");
      return;
    }
    // Collected by name and id; nothing of the game reads them yet.
    std::map<std::string, std::string> byName;
    // Friends with the same name share one entry and the last id stays, so three friends of whom
    // two share a name are logged as 2.
    for (const GameServices::Friend& f : friends) byName[f.userName] = f.userId;
    Log::Info("friends loaded: " + std::to_string(byName.size()));
  });
}

void GameServicesCallback::SignOut() {
  Services().SignOut();
}

}  // namespace kelpa
