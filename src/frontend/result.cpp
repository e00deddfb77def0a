/*
 * Shows how a tour stop ended, adds the boards won to the stock and decides whether the tour
 * continues. Start brings the round and spot into table range, fills the labels, changes the
 * global board counts, stores a win and reports progress. For a newly opened spot it sets
 * firstWin, which Update turns into the banner routine. OnScreen judges the stock after Start has
 * added the prize, so a board won here can keep the tour alive.
 */
#include "frontend/result.h"

#include <algorithm>

#include "competition/surfers_manager.h"
#include "frame/level_load_fade.h"
#include "frame/stored_keys.h"
#include "frontend/screen_parts.h"
#include "frontend/tour_text.h"
#include "platform/services/game_services.h"
#include "platform/ui/tween_position.h"
#include "sound/sound_manager.h"

namespace kelpa {
namespace {

constexpr int kPlaceCount = 5;  // out in one of the four rounds, or the winner
constexpr std::array<const char*, kPlaceCount> kPlaces = {"9th", "5th", "3rd", "2nd", "1st"};
constexpr std::array<int, kPlaceCount> kBoardsWon = {0, 1, 1, 1, 2};
constexpr float kBannerY = -276.93f;

// Keeps table lookups in range: -1 becomes 0, and 7 becomes 4, which counts as a win.
int Round(int roundNo) {
  return std::clamp(roundNo, 0, kPlaceCount - 1);
}

int BoardsInStock() {
  return Global::freeLeft + Global::paidLeft;
}

}  // namespace

// Rows follow the values in arrayTargetNum and columns the spot numbers. Roster index 9 maps to
// row 1, so at spot 4 the name is "TaviWinsPipeline". Reordering either list would credit the
// wrong achievement.
const std::array<std::array<std::string, Global::SPOT_COUNT>, 4> Result::AchievementNames = [] {
  const std::array<std::string, 4> surfers = {"Kaito", "Tavi", "Nils", "Ruben"};
  const std::array<std::string, Global::SPOT_COUNT> spots = {
      "SnapperRocks", "Teahupoo", "JBay", "LowerTrestles", "Pipeline", "Rio", "Peniche"};
  std::array<std::array<std::string, Global::SPOT_COUNT>, 4> names;
  for (size_t row = 0; row < surfers.size(); ++row) {
    for (size_t spot = 0; spot < spots.size(); ++spot) names[row][spot] = surfers[row] + "Wins" + spots[spot];
  }
  return names;
}();

std::string Result::PlaceText(int roundNo) {
  return kPlaces[static_cast<size_t>(Round(roundNo))];
}

int Result::BoardsWon(int roundNo) {
  return kBoardsWon[static_cast<size_t>(Round(roundNo))];
}

std::string Result::BoardsText(int boards) {
  if (boards <= 0) return "NONE";
  return boards == 1 ? "1 surfboard" : std::to_string(boards) + " surfboards";
}

// The cheat overrides both rules, and an empty stock ends the game whatever the round. After a
// loss in round 0, a last rank of 3 goes on, while 5 ends the game, as does the 0 that OnScreen
// passes when there is no roster.
bool Result::TourGoesOn(int roundNo, int lastRank) {
  if (Global::cheatNoGameOver) return true;
  if (BoardsInStock() == 0) return false;
  return Round(roundNo) != 0 || (lastRank >= 1 && lastRank <= 4);
}

void Result::Start() {
  round_ = Round(Global::roundNo);
  const int spot = std::clamp(Global::spotNo, 0, Global::SPOT_COUNT - 1);
  SetPartText("TournamentName", "KELPA #" + std::to_string(Global::GetTourNumber()) + " " +
                                    Global::tournaments[static_cast<size_t>(spot)]);

  std::string boards = "NONE";
  if (Global::cheatNoGameOver && BoardsInStock() == 0) {
    Global::freeLeft += 1;
    boards = BoardsText(1);
  }
  const int won = BoardsWon(round_);
  if (won > 0) {
    Global::freeLeft += won;
    boards = BoardsText(won);
  }
  // boardLeft is a sum kept beside its parts, so it is written again once freeLeft has changed.
  // With 1 free and 1 paid board, a second place adds 1 and makes it 3.
  Global::boardLeft = BoardsInStock();
  SetPartText("Rank", PlaceText(round_));
  SetPartText("Points", GroupedNumber(SurfersManager::roundPoint[static_cast<size_t>(round_)]));
  SetPartText("Earnings",
              "MAKO$ " + GroupedNumber(
                             SurfersManager::award[static_cast<size_t>(spot)][static_cast<size_t>(round_)]));
  SetPartText("Boards", boards);

  const bool winner = round_ == kPlaceCount - 1;
  ShowPart("WinMessages", false);
  if (!winner) {
    ShowPart("Spark", false);
    ShowPart("Winning", false);
  } else {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE_HORN_START, 1);
    // The mask is read before this spot's bit goes in, or no win would look like the first. Spot 3
    // has bit 8: a mask of 7 lacks it, so the banner is due and 15 is stored. Spots outside the
    // range tested below still get their bit, but no banner.
    const int enabled = Stored::AreaEnabled.Get();
    if (spot >= Global::SPOT_TEAHUPOO && spot <= Global::SPOT_PIPELINE && (enabled & (1 << spot)) == 0) {
      firstWin = true;
      ShowPart("WinMessages", true);
      SetPartText("WinMessages/Unlocked", areaName[static_cast<size_t>(spot)] + " IS UNLOCKED");
    }
    if (spot == Global::SPOT_TEAHUPOO) Stored::TeahupooWon.Set(1);
    Stored::AreaEnabled.Set(enabled | (1 << spot));
    Stored::Commit();
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(kMusic);

  SurfersManager* roster = SurfersManager::Instance();
  const int index = roster ? roster->playerIndex : -1;
  // With no roster or an index outside the table the row is 9, the same value that marks surfers
  // without achievements, so the test below reports nothing.
  const int row = index >= 0 && index < 16 ? arrayTargetNum[static_cast<size_t>(index)] : 9;
  if (round_ != 0 && row < 4) {
    // Each round passed is worth 25: a second place (round 3) reports 75, and only a win reaches
    // 100.
    GameServices::Instance().ReportProgress(
        AchievementNames[static_cast<size_t>(row)][static_cast<size_t>(spot)], round_ * 25.0);
  }
}

void Result::Update() {
  if (!firstWin) return;
  // Cleared before the routine starts, so later frames do not start it again.
  firstWin = false;
  StartCoroutine(UnlockBanner());
}

// The second wait starts together with the first slide. The slide takes one second of its three,
// so the banner rests for about two before it moves on.
Routine Result::UnlockBanner() {
  GameObject* banner = ScreenPart("WinMessages");
  if (!banner) co_return;
  co_await WaitForSeconds(2);
  TweenPosition::Begin(banner, 1, Vec3(-1000, kBannerY, 0));
  co_await WaitForSeconds(3);
  TweenPosition::Begin(banner, 1, Vec3(-2000, kBannerY, 0));
}

void Result::OnScreen() {
  // Taps during a fade are dropped, so a second tap cannot request another scene.
  if (LevelLoadFade::Fading()) return;
  SoundManager* sound = SoundManager::Instance();
  if (sound) sound->PlaySE(SoundManager::SE_SELECT, 1);
  SurfersManager* roster = SurfersManager::Instance();
  const int lastRank = roster ? roster->playData.lastRank : 0;
  if (TourGoesOn(round_, lastRank)) {
    LevelLoadFade::FadeAndLoadLevel(nextScene, 0.5f, 0.5f, Color::Black());
    return;
  }
  if (sound) sound->FadeOutBGM(0.4f);
  LevelLoadFade::FadeAndLoadLevel("GameOver", 0.1f, 0.5f, Color::Black());
}

}  // namespace kelpa
