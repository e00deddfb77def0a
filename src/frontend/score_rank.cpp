/*
 * Posts the total of a finished score attack and fills the result labels, first from local values
 * and then from asynchronous answers. Start copies the total out of the ScoreManager into total_,
 * so the answers can still use it after Exit has destroyed that object. Board ties the report, the
 * queries and the ranking button to the one leaderboard picked by Global::spotNo. The tap handlers
 * that leave the screen check LevelLoadFade::Fading first, so a second tap cannot start another
 * exit.
 */
#include "frontend/score_rank.h"

#include <algorithm>
#include <optional>

#include "competition/game_services_callback.h"
#include "competition/score_manager.h"
#include "frame/level_load_fade.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/game_services.h"
#include "platform/ui/ui_label.h"
#include "sound/sound_manager.h"

namespace kelpa {
namespace {

constexpr int kResultMusic = 6;

UILabel* Label(const char* path) {
  GameObject* root = GameObject::Find("UI Root");
  Transform* t = root ? root->transform.Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<UILabel>() : nullptr;
}

void SetText(const char* path, const std::string& text) {
  if (UILabel* label = Label(path)) label->text = text;
}

ScoreManager* Scores() {
  return GameObject::FindObjectOfType<ScoreManager>();
}

SoundManager* Sound() {
  return SoundManager::Instance();
}

// Replaces the first {0} with the first value, the first {1} with the second, and so on; a value
// whose mark is absent is dropped. "rank:{0} score:{1}" with 2 and 5200 becomes "rank:2
// score:5200". Each search runs over the text already filled, so a value that itself contains a
// later mark would be filled in too.
std::string Fill(std::string format, std::initializer_list<std::string> values) {
  int n = 0;
  for (const std::string& v : values) {
    const std::string mark = "{" + std::to_string(n++) + "}";
    const size_t at = format.find(mark);
    if (at != std::string::npos) format.replace(at, mark.size(), v);
  }
  return format;
}

// The answers of the all-time and the weekly scope fill their label the same way.
void ShowBest(const GameServices::Scores& scores, const char* path, const char* logFormat) {
  if (scores.entries.empty()) return;
  // The front entry is shown as the best, which relies on the answer being ordered from rank 1,
  // where the queries start.
  SetText(path, ScoreRank::PointsText(scores.entries.front().value));
  for (const GameServices::Entry& e : scores.entries) {
    Log::Info(Fill(logFormat, {std::to_string(e.rank), std::to_string(e.value)}));
  }
}

}  // namespace

std::string ScoreRank::PointsText(int64_t score) {
  return std::to_string(score) + " pts.";
}

// The clamp keeps the index inside the table: a negative spot number uses the first board and one
// that is too large uses the last. The result refers into leaderboardNames, so it is valid only as
// long as this component.
const std::string& ScoreRank::Board() const {
  const int spot = std::clamp(Global::spotNo, 0, Global::SPOT_COUNT - 1);
  return leaderboardNames[static_cast<size_t>(spot)];
}

void ScoreRank::Start() {
  SoundManager* sound = Sound();
  if (sound) sound->StopBGM();
  const int spot = std::clamp(Global::spotNo, 0, Global::SPOT_COUNT - 1);
  SetText("Location", Global::areaInfo[static_cast<size_t>(spot)]);
  ScoreManager* scores = Scores();
  // Without a ScoreManager the total reads as 0, and the labels below still get a value.
  total_ = scores ? scores->playerScoreTotal : 0;
  // Without the score board no score attack was played: nothing to post.
  if (scores) GameServicesCallback::ReportScore(Board(), total_);
  Log::Info("spotNo=" + std::to_string(Global::spotNo) + " ID=" + leaderboardIDs[static_cast<size_t>(spot)]);
  SetText("LastScore", "You made a score of " + std::to_string(total_) + " pts.");
  SetText("PB/Label", PointsText(total_));
  if (sound) sound->PlayBGM(kResultMusic);

  GameServices& services = GameServices::Instance();
  // The answers arrive after Start has returned, when the screen may already be gone. Each
  // callback therefore holds a Ref and checks it first, instead of capturing a bare this.
  Ref<ScoreRank> self(this);
  services.LoadPlayerScore(Board(), GameServices::Scope::AllTime,
                           [self](bool ok, const std::optional<GameServices::Entry>& entry) {
                             ScoreRank* screen = self.Get();
                             if (!screen || !ok || !entry) return;
                             ScoreManager* local = Scores();
                             // The ScoreManager is looked up again because Exit may have destroyed
                             // it in the meantime; the local best then counts as 0. The larger
                             // value is shown: 5200 from the services and 6100 locally give "6100
                             // pts.".
                             const int64_t localBest = local ? local->GetRankedScore(0) : 0;
                             SetText("PB/Label", PointsText(std::max(entry->value, localBest)));
                             // The comparison uses the services' own entry, not the larger value
                             // shown in the label, so the local best has no say in the cheer.
                             if (entry->value == screen->total_) {
                               // A new best on the services: the screen's cheer.
                               Log::Info("se_delight");
                               if (SoundManager* s = Sound()) s->PlaySE(SoundManager::SE_SELECT, 1);
                             }
                           });
  services.LoadScores(Board(), GameServices::Scope::AllTime, 1, kTopCount,
                      [self](const GameServices::Scores& s) {
                        if (self.Get()) ShowBest(s, "WR/Label", "hiscores alltime rank:{0} score:{1}");
                      });
  services.LoadScores(Board(), GameServices::Scope::Weekly, 1, kTopCount,
                      [self](const GameServices::Scores& s) {
                        if (self.Get()) ShowBest(s, "WEEKLY/Label", "hiscores weekly rank:{0} score:{1}");
                      });
}

// Asks for the same scope as Start and writes the same label, but with a longer list and the user
// of each entry in the log.
void ScoreRank::ShowScores() {
  Ref<ScoreRank> self(this);
  GameServices::Instance().LoadScores(
      Board(), GameServices::Scope::AllTime, 1, kShowTopCount, [self](const GameServices::Scores& s) {
        if (!self.Get()) return;
        if (s.entries.empty()) {
          Log::Error("No scores registered");
          return;
        }
        SetText("WR/Label", PointsText(s.entries.front().value));
        for (const GameServices::Entry& e : s.entries) {
          Log::Info(Fill("User: '{0}'; Score: {1}; Rank: {2}",
                         {e.userId, std::to_string(e.value), std::to_string(e.rank)}));
        }
      });
}

void ScoreRank::OnScreen() {
  if (LevelLoadFade::Fading()) return;
  Exit();
}

// The fade check sits in OnScreen, so a direct caller has to make it first.
void ScoreRank::Exit() {
  if (SoundManager* sound = Sound()) {
    sound->PlaySE(SoundManager::SE_BUTTON_PUSH, 1);
    sound->FadeOutBGM(0.3f);
  }
  if (ScoreManager* scores = Scores()) scores->DestroyScoreManager();
  LevelLoadFade::FadeAndLoadLevel("Title", 0.5f, 0.3f, Color::Black());
}

// The settings of the new run go into Global before the fade is requested, because this screen's
// own members do not outlast the change of scene.
void ScoreRank::OnRetry() {
  if (LevelLoadFade::Fading()) return;
  Global::practice = 0;
  Global::GameMode = Global::GAMEMODE_SCORE;
  Global::boardDamage = 0;
  Global::powerMax = 1;
  Global::firstCall = true;
  if (SoundManager* sound = Sound()) sound->FadeOutBGM(0.5f);
  // Back to the ride scene the score attack came from; a screen opened on its own goes to the
  // spot's ride scene.
  if (Global::lastScene.empty()) {
    const int spot = std::clamp(Global::spotNo, 0, Global::SPOT_COUNT - 1);
    LevelLoadFade::FadeAndLoadLevel(Global::scenes[static_cast<size_t>(spot)], 0.5f, 0.2f, Color::White());
  } else {
    LevelLoadFade::FadeAndBackToLastScene(0.5f, 0.2f, Color::White());
  }
  if (SoundManager* sound = Sound()) sound->PlaySE(SoundManager::SE_BUTTON_PUSH, 1);
}

// When not signed in the tap does nothing; no sign-in is started from here.
void ScoreRank::OnRanking() {
  if (GameServices::Instance().IsInitialised()) GameServicesCallback::ShowSelectedLeaderboardUI(Board());
}

}  // namespace kelpa
