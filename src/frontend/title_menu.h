#pragma once
// The title screen "Title": the mode buttons, the settings, the tour ranking, the game services'
// leaderboards and achievements, the information page, and two hidden switches on the logos.
//
// Frame clock: only button handlers and a music wait; nothing steps. Every handler ignores its
// button while a fade runs.

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace kelpa {

class TitleMenu : public ComponentT<TitleMenu> {
 public:
  // Taps on the logos that throw the hidden switches: the tap whose count before it equals a
  // threshold throws the switch. The first threshold of each logo is below its second.
  static constexpr int kNoGameOverTaps = 5;    // maker's logo: no game over for want of boards
  static constexpr int kEndingTestTaps = 12;   // maker's logo: the ending, with ...
  static constexpr int kEndingTestUnlock = 3;  // ... the product logo tapped exactly this often
  static constexpr int kUnlockTaps = 5;        // product logo: every spot open
  static constexpr int kMirrorTaps = 10;       // product logo: the mirror toggle offered

  // Cell width of the button grid "AnchorLeftBottom/Grid": 110 at 16:9 and wider, narrower on
  // taller screens.
  static float GridCellWidth(int screenWidth, int screenHeight);

  int unlockCount = 0;      // taps on the product logo
  int noGameOverCount = 0;  // taps on the maker's logo
  int ldbCnt = 0;           // leaderboard answers since sign-in
  std::string scores;       // what those answers said (diagnostics)

  // Creation: the grid's cell width.
  void Awake() override;
  // Scene start: the services, the music, the language, the score board of an earlier ride, the
  // first-launch notice.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void onWorldTour();
  void onScoreAttack();
  void onFree();
  void onTutorial();
  void OnConfig();
  void onShowLeaderboard();
  void onShowAchievements();
  void OnInformation();
  void OnMako();
  void OnKelpa();
  void EndingTest();

  void OnUserLoginSucceeded();
  void OnUserLoginFailed();
  void OnLocalUserScoreLoaded(const std::string& leaderboardName, long long score);

 private:
  Routine StartMusic();
  static void ShowFirstLaunchNotice();
  // The services' own screen when signed in; otherwise a sign-in and a notice.
  static void ShowServicesScreen(bool achievements);
  // Tints a logo's sprite or texture, found by name.
  static void TintLogo(const char* name, Color color);

  int signInHandle_ = -1;  // the sign-in listeners while the screen is enabled
};

}  // namespace kelpa
