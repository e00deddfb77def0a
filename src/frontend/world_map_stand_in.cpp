/*
 * Copies the running game's surfer, next stop, round and totals into labels once, at scene start,
 * and offers a way back to the title. It only reads the game state, so opening the screen leaves
 * the tour as it was. Each label is found by its path without a fixed root, and one that is not
 * found is passed over.
 */
#include "frontend/world_map_stand_in.h"

#include <string>

#include "competition/surfers_manager.h"
#include "frame/global.h"
#include "frame/level_load_fade.h"
#include "frontend/tour_text.h"
#include "platform/core/game_object.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_label.h"
#include "sound/sound_manager.h"

namespace kelpa {
namespace {

void SetText(const std::string& path, const std::string& text) {
  GameObject* obj = GameObject::Find(path);
  if (UILabel* label = obj ? obj->GetComponent<UILabel>() : nullptr) label->text = text;
}

// "ROUND OF 16 " and the like, without the blank the heat screens keep after them.
std::string RoundText(int roundNo) {
  // A round number outside the table gives an empty label instead of a read past its end.
  if (roundNo < 0 || roundNo >= static_cast<int>(Global::roundName.size())) return "";
  // Trims a copy, so the shared table keeps the trailing blank for the screens that rely on it.
  std::string name = Global::roundName[static_cast<size_t>(roundNo)];
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

}  // namespace

void WorldMapStandIn::Start() {
  SurfersManager* roster = SurfersManager::Instance();
  const Surfers* player = roster ? roster->playerData() : nullptr;
  SetText("Surfer/Name", player ? player->nameText() : "");
  // The country is optional, so both the player and the value are tested before it is read.
  SetText("Surfer/Country", player && player->country ? *player->country : "");

  const int spot = Global::spotNo;
  SetText("Stop/Number", Localization::Get("map_stop") + TourStopText(spot));
  SetText("Stop/Spot", SpotName(spot));
  // The range test must come first, because the spot is used directly as an index here.
  SetText("Stop/Event",
          spot >= 0 && spot < Global::SPOT_COUNT ? Global::tournaments[static_cast<size_t>(spot)] : "");
  SetText("Stop/Round", RoundText(Global::roundNo));

  SetText("Facts/Season/Value", std::to_string(Global::years + 1));
  SetText("Facts/Boards/Value", std::to_string(Global::boardLeft));
  SetText("Facts/Earnings/Value", MoneyText(roster ? roster->playData.careerEarnings : 0));
}

void WorldMapStandIn::OnBack() {
  // Ignores further taps while the fade runs, so the title is loaded once.
  if (LevelLoadFade::Fading()) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE_BACK, 1, false, 0, 0);
  LevelLoadFade::FadeAndLoadLevel("Title", 0.5f, 0.5f, Color::Black());
}

}  // namespace kelpa
