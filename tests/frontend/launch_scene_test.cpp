// The launch screen: the product logo waits for the maker's logo, the sequence ends with the
// controller's black fade to the opening demo, and a press skips to that end.

#include "content/scenes/launch_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/game_scenes.h"
#include "content/scenes/launch_sequence.h"
#include "frame/global.h"
#include "frame/level_load_fade.h"
#include "frontend/splash.h"
#include "game_content_for_tests.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input_events.h"
#include "platform/ui/ui_widget.h"
#include "sound/sound_fixture.h"

namespace kelpa::test {
namespace {

constexpr int kFps = 60;

class LaunchSceneTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    env.UseDataFolder("kelpa_launch");
    std::string error;
    ASSERT_TRUE(RegisterGameScenes(SharedGameContent(), &error)) << error;
    // The clips of a first run are made by the scene; a player made here keeps the test quick.
    GameObject::DontDestroyOnLoad(MakeManager()->gameObject());
    ASSERT_TRUE(engine.LoadSceneNow("Launch"));
    engine.RunFrames(1);
    sequence = GameObject::FindObjectOfType<LaunchSequence>();
    splash = GameObject::FindObjectOfType<Splash>();
    ASSERT_NE(sequence, nullptr);
    ASSERT_NE(splash, nullptr);
  }
  void RunUntilTime(float t) {
    ASSERT_TRUE(engine.RunUntil([&] { return sequence->time() >= t; }, 10 * kFps));
  }
  GameObject* ProductLogo() const { return splash->tideway.Get(); }
  float MakerAlpha() const {
    return GameObject::Find("UI Root/makopresents")->GetComponent<UIWidget>()->EffectiveAlpha();
  }

  LaunchSequence* sequence = nullptr;
  Splash* splash = nullptr;
};

TEST_F(LaunchSceneTest, TheProductLogoWaitsForTheMakersLogo) {
  ASSERT_NE(ProductLogo(), nullptr);
  EXPECT_EQ(ProductLogo()->name, "UI Root (3D)");
  EXPECT_FALSE(ProductLogo()->activeSelf());

  RunUntilTime(LaunchSequence::kMakerIn + 0.1f);
  EXPECT_GT(MakerAlpha(), 0.9f);
  EXPECT_FALSE(ProductLogo()->activeSelf());

  RunUntilTime(LaunchSequence::kMakerEnd + 0.05f);
  EXPECT_TRUE(ProductLogo()->activeSelf());
  EXPECT_LT(MakerAlpha(), 0.01f) << "both logos on screen at once";
  RunUntilTime(LaunchSequence::kMakerEnd + LaunchSequence::kProductIn + 0.1f);
  EXPECT_FLOAT_EQ(GameObject::Find("UI Root (3D)/KELPA")->GetComponent<UIWidget>()->EffectiveAlpha(), 1);
}

TEST_F(LaunchSceneTest, TheEndOfTheSequenceFadesBlackToTheOpeningOnce) {
  RunUntilTime(LaunchSequence::kEnd - 0.1f);
  EXPECT_FALSE(LevelLoadFade::Fading());
  RunUntilTime(LaunchSequence::kEnd);
  engine.RunFrames(2);
  EXPECT_TRUE(sequence->finished());
  ASSERT_TRUE(LevelLoadFade::Fading());
  EXPECT_EQ(Global::lastScene, "Launch");
  const Color c = LevelLoadFade::FadeColor();
  EXPECT_EQ((Color{c.r, c.g, c.b, 1}), Color::Black());
  // One second out, then the demo.
  engine.RunFrames(kFps - 10);
  EXPECT_EQ(engine.ActiveSceneName(), "Launch");
  ASSERT_TRUE(engine.RunUntil([&] { return engine.ActiveSceneName() == "Opening"; }, 20));
  EXPECT_EQ(Count("now=Opening past=Launch"), 1);
}

TEST_F(LaunchSceneTest, APressSkipsToTheEnd) {
  RunUntilTime(0.3f);
  InputDevices::TapKey("Return");
  engine.RunFrames(2);
  EXPECT_TRUE(sequence->finished());
  EXPECT_TRUE(LevelLoadFade::Fading());
  EXPECT_LT(sequence->time(), 0.4f);
  // More presses on the way out change nothing.
  InputDevices::TapPadButton("south");
  engine.RunFrames(2);
  EXPECT_EQ(Count("now=Opening past=Launch"), 1);
}

}  // namespace
}  // namespace kelpa::test
