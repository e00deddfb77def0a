/*
 * Picks one save slot when the scene starts, reads its files through the roster manager and writes
 * the ranking into labels looked up by path. Start settles slotNo first, because ShowStandings
 * builds the heading from it, and then switches on either the rows or the empty state. Nothing is
 * refreshed after that; OnBack only leaves for the title.
 */
#include "frontend/tour_rank.h"

#include <optional>
#include <string>
#include <vector>

#include "frame/global.h"
#include "frame/level_load_fade.h"
#include "frame/stored_keys.h"
#include "frontend/save_select.h"
#include "frontend/tour_text.h"
#include "platform/core/game_object.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_label.h"
#include "sound/sound_manager.h"

namespace kelpa {
namespace {

// Under the root, shown or not (hidden objects are not found by name).
GameObject* Part(const std::string& path) {
  GameObject* root = GameObject::Find("UI Root");
  Transform* t = root ? root->transform.Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

void SetText(const std::string& path, const std::string& text) {
  GameObject* obj = Part(path);
  if (UILabel* label = obj ? obj->GetComponent<UILabel>() : nullptr) label->text = text;
}

void Show(const std::string& path, bool shown) {
  if (GameObject* obj = Part(path)) obj->SetActive(shown);
}

}  // namespace

void TourRank::Start() {
  const int saved = Stored::SavedSlots.Get();
  SurfersManager* roster = SurfersManager::Instance();
  std::optional<SlotFiles> shown;
  auto tryOpen = [&](int slot) {
    // The saved value is a bit mask with one bit per slot: 5 (binary 101) lets slots 0 and 2
    // through and stops slot 1. The range test comes before the shift, which has no defined result
    // for a negative slot. Once a slot has opened, later calls return at once.
    if (shown || !roster || slot < 0 || slot >= SaveSelect::kSlotCount || (saved & (1 << slot)) == 0) return;
    SlotFiles files = roster->PeekSlot(slot);
    // A set bit alone is not enough: a slot whose files do not read as good is passed over and the
    // search goes on.
    if (files.state != SlotFiles::State::Good) return;
    slotNo = slot;
    shown = std::move(files);
  };
  tryOpen(Global::saveSlotNo);
  for (int slot = SaveSelect::kShownSlots - 1; slot >= 0; --slot) tryOpen(slot);

  if (shown) {
    ShowStandings(*shown);
  } else {
    slotNo = -1;
    ShowEmpty();
  }
}

void TourRank::ShowStandings(const SlotFiles& files) {
  Show("Empty", false);
  Show("Rows", true);
  const Surfers* player = files.player();
  // Slot and year count from 0 and are shown from 1, so slot 0 in year 0 reads as slot 1, season
  // 1.
  SetText("Heading", Localization::Get("rank_slot") + std::to_string(slotNo + 1) + "  ·  " +
                         (player ? player->nameText() : "") + "  ·  " + Localization::Get("rank_season") +
                         std::to_string(files.playData.year + 1));

  const std::vector<Surfers> ranked = Standings(files.roster);
  for (int row = 1; row <= kRows; ++row) {
    const std::string path = "Rows/Row" + std::to_string(row);
    // Rows beyond the end of the roster are hidden: 14 entries would leave rows 15 and 16 off.
    const bool filled = row <= static_cast<int>(ranked.size());
    Show(path, filled);
    if (!filled) continue;
    const Surfers& s = ranked[static_cast<size_t>(row - 1)];
    SetText(path + "/Place", std::to_string(row));
    SetText(path + "/Name", s.nameText());
    SetText(path + "/Country", s.country.value_or(""));
    SetText(path + "/Points", GroupedNumber(s.points));
    // Matched by index, not by row, since sorting has moved the entries.
    Show(path + "/Mark", s.index == files.playData.surferNo);
  }
}

void TourRank::ShowEmpty() {
  Show("Rows", false);
  Show("Empty", true);
  // The heading lies outside both groups, so hiding the rows does not clear it.
  SetText("Heading", "");
}

void TourRank::OnBack() {
  if (LevelLoadFade::Fading()) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE_BACK, 1, false, 0, 0);
  LevelLoadFade::FadeAndLoadLevel("Title", 0.3f, 0.3f, Color::Black());
}

}  // namespace kelpa
