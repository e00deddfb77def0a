#pragma once
// The game's small static layer over the platform game services for menu controls and result
// screens: what needs the player signed in checks it here, so callers need not. Answers arrive a
// frame later on the main thread (see GameServices).

#include <string>

namespace kelpa {

class GameServicesCallback {
 public:
  // Starts the sign-in when not signed in.
  static void Init();
  // The services' screens when signed in; otherwise the sign-in starts.
  static void ShowLeaderboardUI();
  static void ShowSelectedLeaderboardUI(const std::string& ldbName);
  static void ShowAchievementUI();
  // Only when signed in.
  static void UnlockAchievement(const std::string& achName);
  static void ReportScore(const std::string& ldbName, int score);
  static void LoadLocalUserScore(const std::string& ldbName);  // the answer is not used
  // Not signed in: an alert says so. Otherwise the friend list, an alert when it is empty.
  static void LoadFriends();
  static void SignOut();
};

}  // namespace kelpa
