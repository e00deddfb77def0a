// The spot screen: which cards are open, browsing the row, choosing a spot (and Pipeline's other
// side), the recording button, the mode caption and the mirror switch.

#include "frontend/area_select.h"

#include <gtest/gtest.h>

#include <string>

#include "content/game_scenes.h"
#include "frame/level_load_fade.h"
#include "frame/stored_keys.h"
#include "frontend/dark_side_button.h"
#include "game_content_for_tests.h"
#include "platform/core/text.h"
#include "platform/storage/prefs.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_texture.h"
#include "platform/ui/ui_toggle.h"
#include "sound/sound_fixture.h"

namespace kelpa::test {
namespace {

constexpr int kNoStoredProgress = -1;
const char* const kCards[] = {"Snapper", "Teahupoo", "JBay", "Trestles", "Pipeline", "Brazil", "Portugal"};
constexpr int kFrames = 200;  // more than any slide, fade or entry animation takes at 60 frames a second

class AreaSelectTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    env.UseDataFolder("kelpa_area_select");
    std::string error;
    ASSERT_TRUE(RegisterGameScenes(SharedGameContent(), &error)) << error;
    // The surfer screen is another screen's; back only has to reach a scene of that name.
    if (!Engine::SceneExists("SurferSelect")) Engine::RegisterScene("SurferSelect", [] {});
  }

  // The spot screen in `mode`, over the sound manager a previous screen left running; with
  // `settle`, once its entry animation has ended.
  void Open(int mode, int areaEnabled = kNoStoredProgress, bool settle = true) {
    if (areaEnabled != kNoStoredProgress) Stored::AreaEnabled.Set(areaEnabled);
    Global::GameMode = mode;
    sound = MakeManager();
    GameObject::DontDestroyOnLoad(sound->gameObject());
    ASSERT_TRUE(engine.LoadSceneNow("AreaSelect"));
    engine.RunFrames(1);
    screen = GameObject::FindObjectOfType<AreaSelect>();
    ASSERT_NE(screen, nullptr);
    if (settle) Settle();
  }
  void Settle() {
    ASSERT_TRUE(engine.RunUntil([&] { return !screen->moving; }, kFrames));
  }
  void SlideTo(int card) {
    while (screen->pos < card) {
      Tap("Right");
      Settle();
    }
  }

  static GameObject* Card(int spot) { return GameObject::Find(std::string("AreaParent/") + kCards[spot]); }
  // A finger's tap: press, release, click (nothing when the button is disabled).
  static void Tap(const std::string& path) {
    GameObject* obj = GameObject::Find(path);
    ASSERT_NE(obj, nullptr) << path;
    UIButton* button = obj->GetComponent<UIButton>();
    ASSERT_NE(button, nullptr) << path;
    button->Press();
    button->Release();
    button->Click();
  }
  static bool Shown(const std::string& path) { return GameObject::Find(path) != nullptr; }
  int Plays(int effect) const { return audio.Channel(effect).plays; }
  // An effect does not start again while it sounds: wait for its channel to fall silent.
  void Quiet(int effect) {
    ASSERT_TRUE(engine.RunUntil([&] { return !audio.IsChannelPlaying(effect); }, kFrames));
  }
  bool Reaches(const std::string& scene) {
    return engine.RunUntil([&] { return EqualsIgnoreCase(engine.ActiveSceneName(), scene); }, kFrames);
  }

  SoundManager* sound = nullptr;
  AreaSelect* screen = nullptr;
};

struct OpenCase {
  const char* name;
  int stored;  // "AreaEnabled", or none stored
  bool cheatUnlock;
  int open;  // bit n: card n open
};

class AreaSelectOpenSpots : public AreaSelectTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(AreaSelectOpenSpots, ClosedCardsAreTintedLockedAndTakeNoTap) {
  const OpenCase& c = GetParam();
  Global::cheatUnlock = c.cheatUnlock;
  Open(Global::GAMEMODE_FREE, c.stored);
  for (int spot = 0; spot < Global::SPOT_COUNT; ++spot) {
    SCOPED_TRACE(kCards[spot]);
    const bool open = (c.open >> spot) & 1;
    GameObject* card = Card(spot);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->transform.Find("Lock")->gameObject()->activeSelf(), !open);
    EXPECT_EQ(card->GetComponent<UITexture>()->color == AreaSelect::kLockedTint, !open);
    EXPECT_EQ(card->GetComponent<UIButton>()->IsInteractive(), open);
  }
  // A closed card's tap starts nothing; an open one's loads its ride scene.
  for (int spot = 0; spot < Global::SPOT_COUNT; ++spot) {
    if ((c.open >> spot) & 1) continue;
    Tap(std::string("AreaParent/") + kCards[spot]);
    EXPECT_FALSE(LevelLoadFade::Fading()) << kCards[spot];
  }
  EXPECT_EQ(Plays(SoundManager::SE_BUTTON_PUSH), 0);
  Tap("AreaParent/Portugal");
  EXPECT_EQ(Plays(SoundManager::SE_BUTTON_PUSH), 1);
  EXPECT_TRUE(Reaches("Peniche"));
}

INSTANTIATE_TEST_SUITE_P(Cases, AreaSelectOpenSpots,
                         ::testing::Values(
                             // A fresh data folder: Snapper Rocks, and the two always open.
                             OpenCase{"fresh", kNoStoredProgress, false, 0b1100001},
                             OpenCase{"won_teahupoo_and_pipeline", 0b0010011, false, 0b1110011},
                             OpenCase{"hidden_switch", kNoStoredProgress, true, 0b1111111}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaSelectTest, ArrowsBrowseCardByCardAndDoNothingAtTheEnds) {
  Open(Global::GAMEMODE_FREE);
  EXPECT_FALSE(Shown("Left"));
  EXPECT_EQ(screen->sceneNo, 0);
  EXPECT_EQ(screen->sceneName, "Ocean1");

  screen->onPressLeft();
  EXPECT_EQ(screen->pos, 0);
  EXPECT_FALSE(screen->moving);
  EXPECT_EQ(Plays(SoundManager::SE_SELECT), 0);

  for (int card = 1; card < Global::SPOT_COUNT; ++card) {
    SCOPED_TRACE(card);
    Quiet(SoundManager::SE_SELECT);
    const int selects = Plays(SoundManager::SE_SELECT);
    Tap("Right");
    EXPECT_TRUE(screen->moving);
    EXPECT_EQ(Plays(SoundManager::SE_SELECT), selects + 1);
    Settle();
    EXPECT_EQ(screen->pos, card);
    // The card that ends in the middle is the one in view.
    EXPECT_EQ(screen->sceneNo, card);
    EXPECT_EQ(screen->sceneName, Global::scenes[static_cast<size_t>(card)]);
    EXPECT_TRUE(Shown("Left"));
    EXPECT_EQ(Shown("Right"), card < Global::SPOT_COUNT - 1);
  }
  EXPECT_FLOAT_EQ(GameObject::Find("AreaParent")->transform.localPosition.x, -6 * AreaSelect::kCardSpacing);

  Quiet(SoundManager::SE_SELECT);
  const int selects = Plays(SoundManager::SE_SELECT);
  screen->onPressRight();
  EXPECT_EQ(screen->pos, Global::SPOT_COUNT - 1);
  EXPECT_FALSE(screen->moving);
  EXPECT_EQ(Plays(SoundManager::SE_SELECT), selects);

  Tap("Left");
  Settle();
  EXPECT_EQ(screen->pos, Global::SPOT_COUNT - 2);
  EXPECT_TRUE(Shown("Right"));
}

TEST_F(AreaSelectTest, SpotTapsWaitUntilTheRowStandsStill) {
  Open(Global::GAMEMODE_FREE, kNoStoredProgress, false);
  Global::firstCall = false;
  Tap("AreaParent/Snapper");  // the row is still gliding in
  EXPECT_FALSE(LevelLoadFade::Fading());
  Settle();

  Tap("Right");
  Tap("AreaParent/Snapper");  // sliding to the next card
  EXPECT_FALSE(LevelLoadFade::Fading());
  Tap("Left");
  Settle();

  Global::showPractice = 1;
  Tap("AreaParent/Snapper");
  EXPECT_TRUE(LevelLoadFade::Fading());
  EXPECT_TRUE(Global::firstCall);
  EXPECT_EQ(Global::showPractice, 1);  // the prompts stay on at the first spot only
  Tap("Right");                        // ignored while the screen fades out
  EXPECT_EQ(screen->pos, 0);
  EXPECT_TRUE(Reaches("Ocean1"));
}

TEST_F(AreaSelectTest, OtherSpotsSwitchTheInstructionPromptsOff) {
  Open(Global::GAMEMODE_FREE);
  Global::showPractice = 1;
  SlideTo(Global::SPOT_BRAZIL);
  Tap("AreaParent/Brazil");
  EXPECT_EQ(Global::showPractice, 0);
  EXPECT_TRUE(Reaches("BarraDaTijuca"));
}

struct PipelineCase {
  const char* name;
  int mode;
  int stored;     // "AreaEnabled"
  bool cheat;     // the hidden switch opens Pipeline without the stored bit
  bool switchOn;  // the dark-side switch tapped on
  bool record;    // chosen with the recording button
  bool switchShown;
  const char* scene;
};

class AreaSelectPipeline : public AreaSelectTest, public ::testing::WithParamInterface<PipelineCase> {};

TEST_P(AreaSelectPipeline, TheDarkSideSwitchPicksTheOtherSide) {
  const PipelineCase& c = GetParam();
  Global::cheatUnlock = c.cheat;
  Open(c.mode, c.stored);
  SlideTo(Global::SPOT_PIPELINE);
  const std::string button = "AreaParent/Pipeline/DarkSideButton";
  ASSERT_EQ(Shown(button), c.switchShown);
  if (c.switchShown) {
    EXPECT_TRUE(Shown(button + "/OFF"));
    EXPECT_FALSE(Shown(button + "/ON"));
  }
  if (c.switchOn) {
    const int selects = Plays(SoundManager::SE_SELECT);
    Tap(button);
    EXPECT_TRUE(Shown(button + "/ON"));
    EXPECT_FALSE(Shown(button + "/OFF"));
    EXPECT_EQ(Plays(SoundManager::SE_SELECT), selects + 1);
  }
  Tap(c.record ? "RecButton" : "AreaParent/Pipeline");
  EXPECT_TRUE(Reaches(c.scene));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AreaSelectPipeline,
    ::testing::Values(
        PipelineCase{"free_off", Global::GAMEMODE_FREE, 0b0010001, false, false, false, true, "Pipeline"},
        PipelineCase{"free_on", Global::GAMEMODE_FREE, 0b0010001, false, true, false, true, "Ocean7"},
        PipelineCase{"record_on", Global::GAMEMODE_FREE, 0b0010001, false, true, true, true, "Ocean7"},
        PipelineCase{"record_off", Global::GAMEMODE_FREE, 0b0010001, false, false, true, true, "Pipeline"},
        // Never in score attack: Pipeline is Pipeline there.
        PipelineCase{"score_attack", Global::GAMEMODE_SCORE, 0b0010001, false, false, false, false,
                     "Pipeline"},
        // Opened by the hidden switch only: the tour has not opened the other side.
        PipelineCase{"hidden_switch", Global::GAMEMODE_FREE, kNoStoredProgress, true, false, false, false,
                     "Pipeline"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaSelectTest, RecordButtonShowsOnlyOnceASlideEndsOnAnOpenCard) {
  Open(Global::GAMEMODE_FREE, kNoStoredProgress, false);
  EXPECT_FALSE(Shown("RecButton"));
  Settle();
  EXPECT_TRUE(Shown("RecButton"));  // the entry ends on Snapper Rocks

  Tap("Right");
  EXPECT_FALSE(Shown("RecButton"));  // gone as soon as the row moves
  Settle();
  EXPECT_FALSE(Shown("RecButton"));  // Teahupoo is closed
  SlideTo(Global::SPOT_BRAZIL);
  EXPECT_TRUE(Shown("RecButton"));

  Global::firstCall = false;
  Global::practice = 2;
  Global::showPractice = 1;
  Tap("RecButton");
  EXPECT_EQ(Global::GameMode, Global::GAMEMODE_REC);
  EXPECT_TRUE(Global::firstCall);
  EXPECT_EQ(Global::practice, 0);
  EXPECT_EQ(Global::showPractice, 0);
  EXPECT_EQ(Plays(SoundManager::SE_BUTTON_PUSH), 1);
  EXPECT_TRUE(Reaches("BarraDaTijuca"));
}

TEST_F(AreaSelectTest, CardsOpenedByTheHiddenSwitchCanBeRecordedToo) {
  Global::cheatUnlock = true;
  Open(Global::GAMEMODE_FREE);
  SlideTo(Global::SPOT_TEAHUPOO);
  EXPECT_TRUE(Shown("RecButton"));
  Tap("RecButton");
  EXPECT_TRUE(Reaches("teahupoo"));
}

TEST_F(AreaSelectTest, NoRecordButtonInScoreAttack) {
  Open(Global::GAMEMODE_SCORE);
  EXPECT_FALSE(Shown("RecButton"));
  SlideTo(Global::SPOT_BRAZIL);
  EXPECT_FALSE(Shown("RecButton"));
}

struct ModeCase {
  const char* name;
  int mode;
  int modeAfter;
  const char* caption;
};

class AreaSelectModes : public AreaSelectTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AreaSelectModes, CaptionMusicAndWaveCount) {
  const ModeCase& c = GetParam();
  Global::freerideRepeatNum = 4;
  Open(c.mode);
  EXPECT_EQ(Global::GameMode, c.modeAfter);
  EXPECT_EQ(GameObject::Find("ModeLabel")->GetComponent<UILabel>()->text, c.caption);
  EXPECT_EQ(sound->currentBGM, 5);
  EXPECT_EQ(Global::freerideRepeatNum, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AreaSelectModes,
    ::testing::Values(
        ModeCase{"free", Global::GAMEMODE_FREE, Global::GAMEMODE_FREE, "FREE SURF MODE"},
        ModeCase{"recording", Global::GAMEMODE_REC, Global::GAMEMODE_REC, "FREE SURF MODE"},
        ModeCase{"score_attack", Global::GAMEMODE_SCORE, Global::GAMEMODE_SCORE, "SCORE ATTACK"},
        // Started on its own, with no mode chosen on the title screen.
        ModeCase{"started_alone", Global::GAMEMODE_TOUR, Global::GAMEMODE_FREE, "FREE SURF MODE"}),
    [](const auto& info) { return std::string(info.param.name); });

struct MirrorCase {
  const char* name;
  int worldChamp;
  bool cheatMirror;
  bool mirror;  // before the screen opens
  bool shown;
};

class AreaSelectMirror : public AreaSelectTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(AreaSelectMirror, ToggleAfterAWorldTitleOrTheHiddenSwitch) {
  const MirrorCase& c = GetParam();
  Stored::WorldChamp.Set(c.worldChamp);
  Global::cheatMirror = c.cheatMirror;
  Global::mirror = c.mirror;
  Open(Global::GAMEMODE_FREE);
  ASSERT_EQ(Shown("MirrorModeToggle"), c.shown);
  EXPECT_EQ(Global::mirror, c.mirror);
  EXPECT_EQ(Plays(SoundManager::SE_SELECT), 0);  // the toggle's first report is no choice
  if (!c.shown) return;
  EXPECT_TRUE(screen->initCheck);
  auto* toggle = GameObject::Find("MirrorModeToggle")->GetComponent<UIToggle>();
  EXPECT_EQ(toggle->value, c.mirror);
  Tap("MirrorModeToggle");
  EXPECT_EQ(Global::mirror, !c.mirror);
  EXPECT_EQ(Plays(SoundManager::SE_SELECT), 1);
  Tap("MirrorModeToggle");
  EXPECT_EQ(Global::mirror, c.mirror);
}

INSTANTIATE_TEST_SUITE_P(Cases, AreaSelectMirror,
                         ::testing::Values(MirrorCase{"no_title", 0, false, false, false},
                                           MirrorCase{"world_champion", 1, false, false, true},
                                           MirrorCase{"hidden_switch", 0, true, false, true},
                                           MirrorCase{"already_mirrored", 2, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reached through the fader, the toggle makes its first report while the screen still fades in.
TEST_F(AreaSelectTest, AfterAFadeInTheFirstMirrorClickCounts) {
  Stored::WorldChamp.Set(1);
  Open(Global::GAMEMODE_FREE);
  Tap("BtnBack");
  ASSERT_TRUE(Reaches("SurferSelect"));
  ASSERT_TRUE(engine.RunUntil([] { return !LevelLoadFade::Fading(); }, kFrames));
  LevelLoadFade::FadeAndLoadLevel("AreaSelect", 0.5f, 0.5f, Color::Black());
  ASSERT_TRUE(Reaches("AreaSelect"));
  screen = GameObject::FindObjectOfType<AreaSelect>();
  engine.RunFrames(2);
  ASSERT_TRUE(LevelLoadFade::Fading());
  ASSERT_TRUE(engine.RunUntil([] { return !LevelLoadFade::Fading(); }, kFrames));
  Tap("MirrorModeToggle");
  EXPECT_TRUE(Global::mirror);
  EXPECT_TRUE(GameObject::Find("MirrorModeToggle")->GetComponent<UIToggle>()->value);
}

TEST_F(AreaSelectTest, BackGoesToTheSurferScreen) {
  Open(Global::GAMEMODE_SCORE);
  Tap("BtnBack");
  EXPECT_EQ(Plays(SoundManager::SE_BACK), 1);
  Tap("BtnBack");  // a second tap during the fade is ignored
  EXPECT_EQ(Plays(SoundManager::SE_BACK), 1);
  EXPECT_TRUE(Reaches("SurferSelect"));
}

}  // namespace
}  // namespace kelpa::test
