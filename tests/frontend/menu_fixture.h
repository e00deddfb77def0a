#pragma once
// The world tour's menu screens running on a data folder of their own, with the game's texts and
// roster: a sound manager left by an earlier screen, the roster manager the first screen makes, and
// tours put into slots by the game's own calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competition/surfers_manager.h"
#include "content/scenes/save_slots_scene.h"
#include "content/scenes/surfer_select_scene.h"
#include "content/scenes/tour_rank_scene.h"
#include "content/scenes/world_map_scene.h"
#include "frame/global.h"
#include "frame/stored_keys.h"
#include "game_content_for_tests.h"
#include "platform/core/random.h"
#include "platform/storage/prefs.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "sound/sound_fixture.h"

namespace kelpa::test {

class MenuSceneTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    env.UseDataFolder("kelpa_menus");
    Random::Seed(31);
    const auto& content = SharedGameContent();
    std::string error;
    ASSERT_TRUE(content->Loaded() || content->Load(&error)) << error;
    RegisterSaveSlotsScene(content);
    RegisterSurferSelectScene(content);
    RegisterTourRankScene(content);
    RegisterWorldMapScene(content);
    // The clips come with the manager an earlier screen left, so no scene makes them again.
    GameObject::DontDestroyOnLoad(MakeManager()->gameObject());
  }
  void TearDown() override {
    Localization::SetLanguage("en");
    SoundTest::TearDown();
  }

  void Open(const std::string& scene) {
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    engine.RunFrames(2);
  }
  SurfersManager* Roster() const { return SurfersManager::Instance(); }

  // A tour in slot `slot` surfed as roster entry `surfer`, saved at the start of the stop at `spot`
  // in season year + 1, with `points` (in roster index order) as the standings so far. Its bit is
  // set. Needs a screen opened first (for the roster manager).
  void SaveTour(int slot, int surfer, int spot = 0, int year = 0, int earnings = 0,
                const std::vector<int>& points = {}) {
    SurfersManager* roster = Roster();
    ASSERT_NE(roster, nullptr);
    Global::saveSlotNo = slot;
    roster->InitTourPoints();
    roster->InitSurfer(surfer);
    roster->InitTournament();
    for (size_t i = 0; i < points.size(); ++i)
      roster->data[roster->FindIndex(static_cast<int>(i))].points = points[i];
    roster->SaveSurfers(SurfersManager::SurfersFileName(slot));
    Global::spotNo = spot;
    Global::years = year;
    roster->playData.careerEarnings = earnings;
    roster->SavePlayData();
    Stored::SavedSlots.Set(Stored::SavedSlots.Get() | 1 << slot);
    Stored::Commit();
  }
  std::string SlotFile(int slot) const {
    return env.DataFolderPath() + "/storage/Slot" + std::to_string(slot);
  }

  // What the next start of the game reads.
  static void ReloadPrefs() { Prefs::Reset(); }

  static GameObject* Find(const std::string& path) { return GameObject::Find("UI Root/" + path); }
  static bool Shown(const std::string& path) { return Find(path) != nullptr; }
  static std::string Text(const std::string& path) {
    GameObject* obj = Find(path);
    UILabel* label = obj ? obj->GetComponent<UILabel>() : nullptr;
    return label ? label->text : "<no label " + path + ">";
  }
  static void Click(const std::string& path) {
    GameObject* obj = Find(path);
    UIButton* button = obj ? obj->GetComponent<UIButton>() : nullptr;
    ASSERT_NE(button, nullptr) << path;
    button->Press();
    button->Release();
    button->Click();
  }
  // The fader set off towards `scene` within two seconds.
  bool FadesTo(const std::string& scene) {
    return engine.RunUntil([&] { return Log::Contains("now=" + scene + " past="); }, 120);
  }
  // The fade that runs is over and its scene (when there is one) has started.
  void SettleFade() { engine.RunFrames(90); }
};

}  // namespace kelpa::test
