// The opening demo: it takes up the stored settings, turns the muffled wave sound into the open one
// as the ride goes by, reacts to where the surfer is, and any press (or the end of the ride) goes
// on to the title with the sounds fading out. Presses made while a fade runs are let go.

#include "frontend/opening.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "content/game_scenes.h"
#include "content/scenes/opening_ride.h"
#include "frame/global.h"
#include "frame/level_load_fade.h"
#include "game_content_for_tests.h"
#include "platform/core/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input_events.h"
#include "platform/render/render_components.h"
#include "platform/render/visibility.h"
#include "platform/storage/prefs.h"
#include "platform/ui/ui_button.h"
#include "sound/sound_fixture.h"
#include "wave/wave_move.h"
#include "wave/wave_point.h"

namespace kelpa::test {
namespace {

constexpr int kFps = 60;

class OpeningTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    env.UseDataFolder("kelpa_opening");
    std::string error;
    ASSERT_TRUE(RegisterGameScenes(SharedGameContent(), &error)) << error;
    engine.AddSystem(&visibility);
  }
  void TearDown() override {
    engine.DestroyAll();
    engine.RemoveSystem(&visibility);
    SoundTest::TearDown();
  }

  // The sound player an earlier screen left running (the launch screen's), kept over the load.
  void KeepSoundPlayer() {
    survivor = MakeManager();
    GameObject::DontDestroyOnLoad(survivor->gameObject());
  }
  // The demo started over that player; its first frame has run.
  void Open(const std::string& scene = "Opening") {
    KeepSoundPlayer();
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    engine.RunFrames(1);
    opening = GameObject::FindObjectOfType<Opening>();
    ASSERT_NE(opening, nullptr);
  }
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * kFps))); }

  const NullAudioBackend::Voice& Effect(int se) const {
    return audio.Channel(survivor->SEsources[se].source);
  }
  bool Playing(int se) const { return audio.IsChannelPlaying(survivor->SEsources[se].source); }

  // A fade to the title has begun from the demo (the title itself may not exist in this build).
  static bool FadingToTheTitle() {
    return LevelLoadFade::Fading() && Global::lastScene == "Opening" && Count("now=Title past=Opening") == 1;
  }

  VisibilitySystem visibility;
  SoundManager* survivor = nullptr;
  Opening* opening = nullptr;
};

// ---------------------------------------------------------------- stored settings

void WritePrefs(const std::string& json) {
  std::ofstream(Prefs::FilePath()) << json;
  Prefs::Reset();  // the next use reads the file, as a new run of the game would
}

TEST_F(OpeningTest, TheStoredSettingsAreInForceOnceTheDemoHasStarted) {
  const struct {
    const char* name;
    const char* prefs;  // prefs.json as the settings screen writes it; empty: never written
    int lowLevelBefore;
    float music, se;
    int lowLevel;
  } cases[] = {
      {"all stored",
       R"({"LowLevel":{"type":"int","value":1},"Music":{"type":"float","value":0.3},)"
       R"("SE":{"type":"float","value":0.55}})",
       0, 0.3f, 0.55f, 1},
      {"low graphics stored off", R"({"LowLevel":{"type":"int","value":0}})", 1, 1, 1, 0},
      {"nothing stored keeps the graphics level", "", 1, 1, 1, 1},
      {"nothing stored", "", 0, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (*c.prefs) WritePrefs(c.prefs);
    Global::lowLevel = c.lowLevelBefore;
    KeepSoundPlayer();
    survivor->volume.BGM = 0.8f;  // what the run had before: the stored values win over it
    survivor->volume.SE = 0.8f;
    ASSERT_TRUE(engine.LoadSceneNow("Opening"));
    engine.RunFrames(1);

    EXPECT_FLOAT_EQ(survivor->volume.BGM, c.music);
    EXPECT_FLOAT_EQ(survivor->volume.SE, c.se);
    EXPECT_EQ(Global::lowLevel, c.lowLevel);
    // The wave started after the settings were taken up, so it already draws at that level.
    auto* segment = GameObject::FindObjectOfType<WaveMove>();
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->renderLimit, c.lowLevel ? 30 : 60);

    engine.DestroyAll();
    std::remove(Prefs::FilePath().c_str());
    Prefs::Reset();
  }
}

TEST_F(OpeningTest, TheDemoLeavesTheRunsSpotAloneAndBreaksTheSameWayInMirrorMode) {
  for (bool mirror : {false, true}) {
    SCOPED_TRACE(mirror);
    Global::spotNo = Global::SPOT_TRESTLES;  // the spot a tour or the spot screen left
    Global::mirror = mirror;
    Open();
    EXPECT_EQ(Global::spotNo, Global::SPOT_TRESTLES);
    auto* wave = GameObject::FindObjectOfType<WavePoint>();
    ASSERT_NE(wave, nullptr);
    ASSERT_GE(wave->waveMoveList.size(), 2u);
    // The ride is timed for a wave peeling towards +X.
    EXPECT_FALSE(wave->EffectiveDirectionLeft());
    EXPECT_GT(wave->waveMoveList[1]->transform().Position().x,
              wave->waveMoveList[0]->transform().Position().x);
    engine.DestroyAll();
  }
}

// ---------------------------------------------------------------- skipping

TEST_F(OpeningTest, APressInTheFirstFramesFadesTheSoundAndGoesWhiteToTheTitle) {
  const struct {
    const char* name;
    std::function<void()> press;
  } presses[] = {
      {"Return", [] { InputDevices::TapKey("Return"); }},
      {"Space", [] { InputDevices::TapKey("Space"); }},
      {"a letter", [] { InputDevices::TapKey("Q"); }},
      {"pad south", [] { InputDevices::TapPadButton("south"); }},
      {"pad start", [] { InputDevices::TapPadButton("start"); }},
      {"mouse anywhere",
       [] {
         InputDevices::ClickAt({200, 150});
       }},
      {"tap on the prompt",
       [] { GameObject::Find("UI Root/TapToStart")->GetComponent<UIButton>()->Click(); }},
  };
  for (const auto& p : presses) {
    SCOPED_TRACE(p.name);
    Log::ClearCaptured();
    Open();
    engine.RunFrames(2);
    ASSERT_TRUE(Playing(SoundManager::SE_WAVE1_HICUT));
    ASSERT_FALSE(LevelLoadFade::Fading());

    p.press();
    engine.RunFrames(2);
    EXPECT_TRUE(FadingToTheTitle());
    const Color c = LevelLoadFade::FadeColor();
    EXPECT_EQ((Color{c.r, c.g, c.b, 1}), Color::White());
    // The muffled sound goes out over one second and stops.
    const float before = Effect(SoundManager::SE_WAVE1_HICUT).volume;
    RunSeconds(0.8f);
    EXPECT_TRUE(Playing(SoundManager::SE_WAVE1_HICUT));
    EXPECT_LT(Effect(SoundManager::SE_WAVE1_HICUT).volume, before);
    RunSeconds(0.3f);
    EXPECT_FALSE(Playing(SoundManager::SE_WAVE1_HICUT));
    // Pressing again on the way out starts nothing more.
    p.press();
    engine.RunFrames(2);
    EXPECT_EQ(Count("now=Title past=Opening"), 1);
    engine.DestroyAll();
  }
}

TEST_F(OpeningTest, PressesWhileTheSceneFadesInAreLetGo) {
  KeepSoundPlayer();
  // As from the launch screen: the demo fades in over two seconds.
  LevelLoadFade::FadeAndLoadLevel("Opening", 0, 2, Color::Black());
  ASSERT_TRUE(engine.RunUntil([] { return GameObject::FindObjectOfType<Opening>() != nullptr; }, 10));
  engine.RunFrames(3);
  ASSERT_TRUE(LevelLoadFade::Fading());
  InputDevices::TapKey("Return");
  InputDevices::ClickAt({640, 360});
  ASSERT_TRUE(engine.RunUntil([] { return !LevelLoadFade::Fading(); }, 3 * kFps));
  engine.RunFrames(5);
  EXPECT_FALSE(LevelLoadFade::Fading()) << "a press from the fade-in was kept for later";
  EXPECT_EQ(Count("now=Title past=Opening"), 0);

  InputDevices::TapKey("Return");
  engine.RunFrames(2);
  EXPECT_TRUE(FadingToTheTitle());
}

// ---------------------------------------------------------------- the ride

// The demo's parts alone, moved by hand: the dolly "Opening", the surfer and its figure, the spray.
void BuildParts() {
  GameObject::Create("Opening")->AddComponent<Opening>();
  GameObject* surfer = GameObject::Create("Surfer");
  GameObject::Create("kaito_trunks", &surfer->transform)->AddComponent<Animator>();
  auto* spray = GameObject::Create("Blow")->AddComponent<ParticleSystem>();
  spray->loop = false;
  spray->duration = 0.5f;
}

TEST_F(OpeningTest, WhereTheSurferIsDecidesThePumpingAndTheSpit) {
  Engine::RegisterScene("OpeningParts", BuildParts);
  Open("OpeningParts");
  GameObject* surfer = GameObject::Find("Surfer");
  auto* anim = GameObject::Find("Surfer/kaito_trunks")->GetComponent<Animator>();
  auto* spray = GameObject::Find("Blow")->GetComponent<ParticleSystem>();
  const int spitPlays = Effect(SoundManager::SE_SPIT).plays;

  const struct {
    float x;
    bool pumps, sprays;
  } places[] = {
      {0, false, false}, {14.9f, false, false}, {15, true, false}, {22, true, false},
      {29, true, false}, {29.1f, false, true},  {40, false, true}, {60, false, true},
  };
  for (const auto& p : places) {
    SCOPED_TRACE(p.x);
    anim->ResetTrigger("AccelTrigger");
    const int fired = anim->TriggerCount("AccelTrigger");
    surfer->transform.SetPosition({p.x, 0, 0});
    engine.RunFrames(3);
    EXPECT_EQ(anim->TriggerCount("AccelTrigger") > fired, p.pumps);
    EXPECT_EQ(spray->isPlaying(), p.sprays);
  }
  // The spray keeps going past 29; its sound is played once, quietly.
  EXPECT_EQ(Effect(SoundManager::SE_SPIT).plays, spitPlays + 1);
  EXPECT_FLOAT_EQ(survivor->SEsources[SoundManager::SE_SPIT].vol, 0.05f);
  EXPECT_TRUE(opening->spitSet);
}

TEST_F(OpeningTest, TheOpenWaveSoundTakesOverOncePastForty) {
  Engine::RegisterScene("OpeningParts", BuildParts);
  Open("OpeningParts");
  GameObject* dolly = GameObject::Find("Opening");
  RunSeconds(2);  // the muffled sound has faded in
  EXPECT_NEAR(Effect(SoundManager::SE_WAVE1_HICUT).volume, 1, 0.02f);

  dolly->transform.SetPosition({40, 0, 0});
  engine.RunFrames(3);
  EXPECT_FALSE(Playing(SoundManager::SE_WAVE1)) << "only past 40";
  dolly->transform.SetPosition({40.5f, 0, 0});
  engine.RunFrames(3);
  EXPECT_TRUE(opening->seSet);
  EXPECT_TRUE(Playing(SoundManager::SE_WAVE1));
  // A half-second cross-fade, after which only the open sound is left, at full volume.
  RunSeconds(0.6f);
  EXPECT_FALSE(Playing(SoundManager::SE_WAVE1_HICUT));
  EXPECT_NEAR(Effect(SoundManager::SE_WAVE1).volume, 1, 0.05f);
  // Back and forth over 40 starts nothing again.
  const int plays = Effect(SoundManager::SE_WAVE1).plays;
  dolly->transform.SetPosition({10, 0, 0});
  engine.RunFrames(3);
  dolly->transform.SetPosition({50, 0, 0});
  engine.RunFrames(3);
  EXPECT_EQ(Effect(SoundManager::SE_WAVE1).plays, plays);
}

TEST_F(OpeningTest, TheRidePassesEveryMarkAndItsEndGoesToTheTitle) {
  Open();
  auto* anim = GameObject::Find("Surfer/kaito_trunks")->GetComponent<Animator>();
  auto* ride = GameObject::FindObjectOfType<DemoRide>();
  ASSERT_NE(ride, nullptr);
  ASSERT_TRUE(engine.RunUntil([&] { return ride->time() >= DemoRide::kLength - 0.1f; }, 20 * kFps));

  // The keyframes took the surfer through the pumping stretch and the spit, and the dolly past 40.
  EXPECT_GT(anim->TriggerCount("AccelTrigger"), 0);
  EXPECT_TRUE(opening->spitSet);
  EXPECT_TRUE(opening->seSet);
  EXPECT_TRUE(Playing(SoundManager::SE_WAVE1));
  EXPECT_FALSE(Playing(SoundManager::SE_WAVE1_HICUT));
  EXPECT_FALSE(LevelLoadFade::Fading());

  ASSERT_TRUE(engine.RunUntil([] { return LevelLoadFade::Fading(); }, kFps));
  EXPECT_GE(ride->time(), DemoRide::kLength);
  EXPECT_TRUE(FadingToTheTitle());
  // The open sound fades out over the two seconds of the fade.
  RunSeconds(1.8f);
  EXPECT_TRUE(Playing(SoundManager::SE_WAVE1));
  RunSeconds(0.3f);
  EXPECT_FALSE(Playing(SoundManager::SE_WAVE1));
}

}  // namespace
}  // namespace kelpa::test
