/*
 * Fills the map screen from the running game in Global and the roster manager, then leads on to
 * the ride's round screen or back to the title. Awake chooses the text of the season message, and
 * Start decides whether that message is seen and writes the other labels. A tap enters through
 * onMap, and MoveToNextScene settles the practice mode before the fade begins.
 */
#include "frontend/world_map.h"

#include <string>

#include "competition/surfers_manager.h"
#include "frame/global.h"
#include "frame/level_load_fade.h"
#include "frame/stored_keys.h"
#include "frontend/rate.h"
#include "frontend/screen_parts.h"
#include "frontend/tour_text.h"
#include "platform/core/log.h"
#include "platform/ui/localization.h"
#include "sound/sound_manager.h"

namespace kelpa {

const char* WorldMap::MessageKey(int lastRank) {
  // Place 1 is the champion, places 2 to 4 are a good result, and 5 or worse is a wildcard.
  if (lastRank == 1) return "Champion";
  return lastRank > 4 ? "Wildcard" : "GoodResult";
}

void WorldMap::Awake() {
  SurfersManager* roster = SurfersManager::Instance();
  if (Global::years > 0 && roster) SetPartKey("Message/Label", MessageKey(roster->playData.lastRank));
  Stored::FreeBoardUsed.Set(0);
  Stored::Commit();
}

void WorldMap::Start() {
  const int spot = Global::spotNo;
  ShowPart("Message", spot == Global::SPOT_SNAPPER && Global::years > 0);
  Global::powerMax = 1;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(kMusic);

  SurfersManager* roster = SurfersManager::Instance();
  // Guards the index into the tournament names below; TourStopText and SpotName cope with an
  // unknown spot themselves.
  const bool known = spot >= 0 && spot < Global::SPOT_COUNT;
  const Surfers* player = roster ? roster->playerData() : nullptr;
  SetPartText("Surfer/Name", player ? player->nameText() : "");
  SetPartText("Stop/Number", Localization::Get("map_stop") + TourStopText(spot));
  SetPartText("Stop/Spot", SpotName(spot));
  SetPartText("Stop/Event", known ? Global::tournaments[static_cast<size_t>(spot)] : "");
  SetPartText("Facts/Season/Value", std::to_string(Global::years + 1));
  // Free and paid boards are shown as one total: 2 free and 1 paid read as 3.
  SetPartText("Facts/Boards/Value", std::to_string(Global::freeLeft + Global::paidLeft));
  SetPartText("Facts/Earnings/Value", MoneyText(roster ? roster->playData.careerEarnings : 0));

  if ((spot == Global::SPOT_JBAY || spot == Global::SPOT_BRAZIL) && Stored::RateThisApp.Get() == 0) {
    Rate::PopUp();
  }
}

void WorldMap::onMap() {
  // Checked before anything else, so a second tap during the fade neither repeats the sound nor
  // starts another scene change.
  if (LevelLoadFade::Fading()) return;
  MoveToNextScene();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE_SELECT, 1);
}

void WorldMap::MoveToNextScene() {
  Log::Info("spotNo=" + std::to_string(Global::spotNo));
  const bool practiceStop = Global::spotNo == Global::SPOT_SNAPPER || Global::spotNo == Global::SPOT_TEAHUPOO;
  // Practice is 2 only in the first round of the first season at these two stops. Every other case
  // writes 0, so a 2 from an earlier ride cannot linger.
  Global::practice = practiceStop && Global::roundNo == 0 && Global::years == 0 ? 2 : 0;
  LevelLoadFade::FadeAndLoadLevel("Round", 0.3f, 0.5f, Color::White());
}

void WorldMap::OnBack() {
  if (LevelLoadFade::Fading()) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE_BACK, 1);
  LevelLoadFade::FadeAndLoadLevel("Title", 0.5f, 0.5f, Color::Black());
}

}  // namespace kelpa
