/*
 * Shows the standings after a stop, then advances the slot by one stop. Start sorts the roster, so
 * a surfer's place is the row number, and settles worldChamp. OnNext then changes the spot, the
 * season and the roster, and GoOn picks the next scene from worldChamp alone, so those changes
 * cannot alter the choice.
 */
#include "frontend/surfer_rank_controller.h"

#include <algorithm>

#include "competition/save_notice.h"
#include "frame/global.h"
#include "frame/level_load_fade.h"
#include "frame/stored_keys.h"
#include "frontend/rank_data.h"
#include "frontend/screen_parts.h"
#include "platform/core/log.h"
#include "platform/services/game_services.h"
#include "sound/sound_manager.h"

namespace kelpa {

// The last spot and a number missing from the order both give -1, and OnNext starts a new season
// for either. For example, 5 gives 1 and 4 gives -1.
int SurferRankController::NextSpot(int spotNo) {
  const auto& order = Global::stageNo;
  const auto it = std::find(order.begin(), order.end(), spotNo);
  if (it == order.end() || it + 1 == order.end()) return -1;
  return *(it + 1);
}

void SurferRankController::Start() {
  SurfersManager* roster = SurfersManager::Instance();
  if (!roster) return;
  roster->SortByPoints();
  const bool lastStop = Global::spotNo == Global::SPOT_PIPELINE;
  const int rows = std::min(kRows, static_cast<int>(roster->data.size()));
  for (int i = 1; i <= rows; ++i) {
    GameObject* row = rankArray[static_cast<size_t>(i - 1)];
    if (!row) row = ScreenPart("SurferRank" + std::to_string(i));
    RankData* data = row ? row->GetComponent<RankData>() : nullptr;
    const Surfers& s = roster->data[static_cast<size_t>(i - 1)];
    const bool player = s.index == roster->playerIndex;
    if (data) data->SetRankData(s.country.value_or(""), s.nameText(), s.points, player);
    if (player && lastStop) roster->playData.lastRank = i;
  }

  worldChamp = lastStop && roster->playData.lastRank == 1;
  if (!worldChamp) {
    for (const char* part : {"Fireworks", "applause", "WorldChamp"}) ShowPart(part, false);
    return;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE_HORN_END, 1);
  const int index = roster->playerIndex;
  // playerIndex names a surfer, not a row, so it still fits after the sort. The table turns it
  // into a position in ChampAchievementNames, with 9 for none: index 4 gives 2,
  // "NilsWorldChampion", while index 3 gives 9 and unlocks nothing.
  const int row = index >= 0 && index < 16 ? arrayTargetNum[static_cast<size_t>(index)] : 9;
  if (row < 4) GameServices::Instance().UnlockAchievement(ChampAchievementNames[static_cast<size_t>(row)]);
  Stored::WorldChamp.Set(Stored::WorldChamp.Get() + 1);
  Stored::Commit();
}

void SurferRankController::OnNext() {
  // Once: a tap while the notice of a failed save is up must not move the slot on again.
  if (LevelLoadFade::Fading() || movedOn_) return;
  movedOn_ = true;
  SurfersManager* roster = SurfersManager::Instance();
  if (!roster) return;
  Surfers* player = roster->playerData();
  const int earnings = player ? player->earnings : 0;
  PlayData& save = roster->playData;

  Global::roundNo = 0;
  // Career earnings are those of the finished seasons plus this season's: 30000 and 12000 give
  // 42000. After the last stop lastYearEarnings grows to the same 42000, so the next season adds
  // to it.
  save.careerEarnings = save.lastYearEarnings + earnings;
  const int next = NextSpot(Global::spotNo);
  if (next < 0) {
    Global::years += 1;
    Global::spotNo = Global::SPOT_SNAPPER;
    save.lastYearEarnings += earnings;
    roster->InitTourPoints();
    Stored::NotRookie.Set(1);
    Stored::Commit();
  } else {
    Global::spotNo = next;
  }
  // The draw comes after the spot has changed and before the save, so that the file holds the new
  // stop with its draw.
  roster->InitTournament();
  const bool saved = roster->SavePlayData();

  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlaySE(SoundManager::SE_BUTTON_PUSH, 1);
    sound->FadeOutBGM(0.5f);
  }
  GameServices::Instance().ReportScore("CareerEarnings", save.careerEarnings);
  if (saved) {
    GoOn();
  } else {
    ShowSaveFailed([this] { GoOn(); });
  }
}

void SurferRankController::GoOn() {
  if (worldChamp) {
    LevelLoadFade::FadeAndLoadLevel("Ending", 0.3f, 2, Color::Black());
  } else {
    LevelLoadFade::FadeAndLoadLevel("WorldMap", 0.3f, 0.5f, Color::White());
  }
}

}  // namespace kelpa
