/*
 * Start lays the round's draw out on the rows, pairing neighbouring entries of the roster's
 * tournament list, and then writes the round title and the spot's information line. OnScreen
 * leaves for the spot's ride scene, setting Global::firstCall before the load is asked for.
 */
#include "frontend/match_ups.h"

#include <algorithm>
#include <string>

#include "competition/surfers_manager.h"
#include "frame/global.h"
#include "frame/level_load_fade.h"
#include "frontend/screen_parts.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/ui_label.h"
#include "sound/sound_manager.h"

namespace kelpa {
namespace {

UILabel* RowLabel(GameObject* row, const char* name) {
  Transform* t = row ? row->transform.Find(name) : nullptr;
  return t ? t->gameObject()->GetComponent<UILabel>() : nullptr;
}

void Pulse(UILabel* label) {
  auto* tween = TweenScale::Begin(label->gameObject(), 1, Vec3(1.2f, 1.2f, 1));
  // Sets the starting scale explicitly, so the pulse swings between 1 and 1.2 whatever scale the
  // label had.
  tween->from = Vec3(1, 1, 1);
  tween->style = UITweenStyle::PingPong;
  tween->easing = UIEasing::EaseInOutSine;
}

}  // namespace

int MatchUps::HeatCount(int roundNo) {
  // A round outside 0 to 3 counts as the nearest one: 5 is taken as 3, giving 1 << 0, one heat.
  return 1 << (3 - std::clamp(roundNo, 0, 3));
}

void MatchUps::Start() {
  // The clamped round also indexes roundName below, so it must stay within the table.
  const int round = std::clamp(Global::roundNo, 0, SurfersManager::kRoundCount - 1);
  const int n = HeatCount(round);
  SurfersManager* roster = SurfersManager::Instance();
  for (int i = 0; i < static_cast<int>(heats.size()); ++i) {
    GameObject* row = heats[static_cast<size_t>(i)];
    if (!row) continue;
    // Rows beyond this round's heats are hidden: in round 2 only rows 0 and 1 stay.
    row->SetActive(i < n);
    if (i >= n || !roster) continue;
    for (int side = 0; side < 2; ++side) {
      UILabel* label = RowLabel(row, side == 0 ? "Surfer1" : "Surfer2");
      if (!label) continue;
      // Row 3 reads entries 6 and 7. An entry identifies a surfer, and FindIndex turns it into a
      // position in data.
      const int at = roster->FindIndex(roster->tournament[static_cast<size_t>(2 * i + side)]);
      if (at >= static_cast<int>(roster->data.size())) continue;
      const Surfers& s = roster->GetData(at);
      label->text = s.nameText();
      if (s.index == roster->playerIndex) {
        label->color = playerColor;
        Pulse(label);
      }
    }
  }
  SetPartText("RoundMatchUps", Global::roundName[static_cast<size_t>(round)] + " MATCH-UPS");
  const int spot = Global::spotNo;
  if (spot >= 0 && spot < Global::SPOT_COUNT) {
    SetPartText("infobg/Label", Global::tournaments[static_cast<size_t>(spot)] + "  --  " +
                                    Global::areaInfo[static_cast<size_t>(spot)]);
  }
}

void MatchUps::OnScreen() {
  if (LevelLoadFade::Fading()) return;
  const int spot = Global::spotNo;
  // Without a valid spot there is no scene to look up, so the tap does nothing.
  if (spot < 0 || spot >= Global::SPOT_COUNT) return;
  Global::firstCall = true;
  LevelLoadFade::FadeAndLoadLevel(Global::scenes[static_cast<size_t>(spot)], 0.5f, 0.5f, Color::White());
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlaySE(SoundManager::SE_SELECT, 1);
    sound->FadeOutBGM(0.5f);
  }
}

}  // namespace kelpa
