/*
 * Runs the title: menu handlers set the mode in Global, play the push sound and fade to the next
 * scene, which picks the mode up from there. Start readies the services and the music and removes
 * a leftover ScoreManager, while the sign-in callbacks are held from OnEnable to OnDisable. Taps
 * on the two logos are counted in noGameOverCount and unlockCount, and certain counts switch on
 * cheats or open the ending. The menu and logo handlers return while a fade runs, so such a tap
 * changes neither mode nor counts.
 */
#include "frontend/title_menu.h"

#include <algorithm>

#include "competition/score_manager.h"
#include "frame/global.h"
#include "frame/level_load_fade.h"
#include "frame/stored_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "platform/services/alert_dialog.h"
#include "platform/services/game_services.h"
#include "platform/services/links.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_widget.h"
#include "sound/sound_manager.h"

namespace kelpa {
namespace {

constexpr float kGridCell = 110;
constexpr float kWideAspect = 1.7777778f;  // 16:9
constexpr float kMusicDelay = 0.5f;
constexpr int kMenuMusic = 5;
constexpr int kLoginFailedCount = 8;  // as many answers as a signed-in title waits for

const Color kMagenta{1, 0, 1, 1};
const Color kCyan{0, 1, 1, 1};
const Color kBlue{0, 0, 1, 1};

void PushSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE_BUTTON_PUSH);
}

void FadeTo(const char* scene, Color colour, float out, float in) {
  LevelLoadFade::FadeAndLoadLevel(scene, out, in, colour);
}

}  // namespace

// Narrows the cells in proportion on screens less wide than 16:9 and caps them at 110. 1024 by 768
// gives 110 * 1.333 / 1.778 = 82.5; 2400 by 1080 would give 137.5 and is cut to 110. A height of
// zero or less returns the full width, which avoids the division.
float TitleMenu::GridCellWidth(int screenWidth, int screenHeight) {
  if (screenHeight <= 0) return kGridCell;
  const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  return std::min(kGridCell * aspect / kWideAspect, kGridCell);
}

void TitleMenu::Awake() {
  if (GameObject* grid = GameObject::Find("AnchorLeftBottom/Grid")) {
    if (auto* g = grid->GetComponent<UIGrid>())
      g->cellWidth = GridCellWidth(Screen::width(), Screen::height());
  }
}

void TitleMenu::Start() {
  GameServices& services = GameServices::Instance();
  if (!services.IsInitialised()) services.Initialise();
  // The coroutine waits on its own, so the delay before the music does not hold up the rest of
  // Start.
  StartCoroutine(StartMusic());
  // A heat's score board from an earlier ride goes (asked for quietly: there is none at first).
  if (ScoreManager* score = GameObject::FindObjectOfType<ScoreManager>()) score->DestroyScoreManager();
  // Launched is set only together with the notice. In another language it stays 0, so the notice
  // can still appear once the language is Japanese.
  if (Localization::Language() == "ja" && Stored::Launched.Get() == 0) {
    ShowFirstLaunchNotice();
    Stored::Launched.Set(1);
    Stored::Commit();
  }
}

void TitleMenu::OnEnable() {
  // The callbacks capture this, so the subscription must end before the component does; the handle
  // is kept for OnDisable to end it.
  signInHandle_ = GameServices::Instance().SubscribeSignIn([this] { OnUserLoginSucceeded(); },
                                                           [this] { OnUserLoginFailed(); });
}

void TitleMenu::OnDisable() {
  if (signInHandle_ >= 0) GameServices::Instance().UnsubscribeSignIn(signInHandle_);
  // Back to -1, so a second OnDisable does not unsubscribe the same handle again.
  signInHandle_ = -1;
}

void TitleMenu::ShowFirstLaunchNotice() {
  AlertDialog::Show("ご案内", "各メニューをタッチすると\n説明が表示されます。");
}

// When not signed in, this starts the sign-in and shows a notice instead, without the push sound.
// The requested screen does not open by itself afterwards; the player has to tap again.
void TitleMenu::ShowServicesScreen(bool achievements) {
  GameServices& services = GameServices::Instance();
  if (services.IsInitialised()) {
    PushSound();
    if (achievements) {
      services.ShowAchievements();
    } else {
      services.ShowLeaderboards();
    }
    return;
  }
  services.Initialise();
  AlertDialog::Show("Notice", "You must sign in first.");
}

void TitleMenu::onShowLeaderboard() {
  if (LevelLoadFade::Fading()) return;
  ShowServicesScreen(false);
}

void TitleMenu::onShowAchievements() {
  if (LevelLoadFade::Fading()) return;
  ShowServicesScreen(true);
}

void TitleMenu::OnInformation() {
  if (LevelLoadFade::Fading()) return;
  Links::OpenInformationPage();
}

Routine TitleMenu::StartMusic() {
  co_await WaitForSeconds(kMusicDelay);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(kMenuMusic);
}

void TitleMenu::onWorldTour() {
  if (LevelLoadFade::Fading()) return;
  Global::GameMode = Global::GAMEMODE_TOUR;
  Global::mirror = false;
  Global::showPractice = 0;
  PushSound();
  FadeTo("SaveSlots", Color::White(), 0.5f, 0.2f);
}

void TitleMenu::onScoreAttack() {
  if (LevelLoadFade::Fading()) return;
  Global::practice = 0;
  // Set before the fade, because the surfer screen reads the mode for its label and to choose
  // between starting a tour and only picking a rider.
  Global::GameMode = Global::GAMEMODE_SCORE;
  PushSound();
  FadeTo("SurferSelect", Color::White(), 0.5f, 0.2f);
}

void TitleMenu::onFree() {
  if (LevelLoadFade::Fading()) return;
  Global::practice = 0;
  Global::GameMode = Global::GAMEMODE_FREE;
  PushSound();
  FadeTo("SurferSelect", Color::White(), 0.5f, 0.2f);
}

void TitleMenu::onTutorial() {
  if (LevelLoadFade::Fading()) return;
  PushSound();
  FadeTo("TourRank", Color::Black(), 0.3f, 0.3f);
}

void TitleMenu::OnConfig() {
  if (LevelLoadFade::Fading()) return;
  PushSound();
  FadeTo("Config", Color::White(), 0.5f, 0.2f);
}

void TitleMenu::EndingTest() {
  if (SoundManager* sound = SoundManager::Instance()) sound->FadeOutBGM(0.5f);
  FadeTo("Ending", Color::Black(), 1, 2);
}

void TitleMenu::OnMako() {
  if (LevelLoadFade::Fading()) return;
  // The count is compared as it stood before this tap, so a threshold of n is met on tap n + 1.
  // Equality rather than >= makes each effect happen once, as the count moves past it.
  const int before = noGameOverCount++;
  if (before == kNoGameOverTaps) {
    Global::cheatNoGameOver = true;
    TintLogo("makopresents", kMagenta);
    PushSound();
  } else if (before == kEndingTestTaps && unlockCount == kEndingTestUnlock) {
    // Reached only when unlockCount stands at exactly kEndingTestUnlock on this tap, so the other
    // logo must have been tapped that many times beforehand; one tap more and it is missed.
    EndingTest();
  }
}

void TitleMenu::OnKelpa() {
  if (LevelLoadFade::Fading()) return;
  // Both thresholds run on this one counter, so the two cheats come at different taps, and the
  // later tint replaces the earlier one.
  const int before = unlockCount++;
  if (before == kUnlockTaps) {
    Global::cheatUnlock = true;
    TintLogo("KELPA", kCyan);
    PushSound();
  } else if (before == kMirrorTaps) {
    Global::cheatMirror = true;
    TintLogo("KELPA", kBlue);
    PushSound();
  }
}

void TitleMenu::TintLogo(const char* name, Color color) {
  GameObject* logo = GameObject::Find(name);
  if (!logo) {
    Log::Warning(std::string("TitleMenu: no logo \"") + name + "\" to tint");
    return;
  }
  // Tints each widget on the logo object itself; other components fail the cast and are skipped,
  // and children are not visited.
  for (const auto& c : logo->Components()) {
    if (auto* widget = dynamic_cast<UIWidget*>(c.get())) widget->color = color;
  }
}

void TitleMenu::OnUserLoginSucceeded() {}

void TitleMenu::OnUserLoginFailed() {
  Log::Info("user login failed.");
  // A failed sign-in brings no scores, so the count goes straight to its full value instead of
  // waiting for answers.
  ldbCnt = kLoginFailedCount;
}

// Adds one line per answer, such as "Rio: 5200", in the order of arrival, and counts it.
void TitleMenu::OnLocalUserScoreLoaded(const std::string& leaderboardName, long long score) {
  scores += leaderboardName + ": " + std::to_string(score) + "\n";
  ++ldbCnt;
}

}  // namespace kelpa
