// The settings screen: sliders and toggle reach the sound volumes and the graphics flag, and back
// stores them.

#include "content/scenes/config_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/level_load_fade.h"
#include "game_content_for_tests.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_toggle.h"
#include "sound/sound_fixture.h"

namespace kelpa::test {
namespace {

class ConfigSceneTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    env.UseDataFolder("kelpa_config");
    RegisterConfigScene(test::SharedGameContent());
  }

  // The manager a previous screen left running, then the settings screen started over it.
  void OpenWith(float bgm, float se) {
    // The manager has to be marked to outlive the load before LoadSceneNow runs. The last assert
    // then proves that the scene took this manager over, so tests can read the screen's effects
    // through `survivor`.
    survivor = MakeManager();
    GameObject::DontDestroyOnLoad(survivor->gameObject());
    survivor->volume.BGM = bgm;
    survivor->volume.SE = se;
    ASSERT_TRUE(engine.LoadSceneNow("Config"));
    engine.RunFrames(1);
    ASSERT_EQ(SoundManager::Instance(), survivor);
  }
  template <class T>
  static T* Widget(const std::string& path) {
    // Gives null both for a missing object and for one without the component, so tests that use
    // the result unchecked rely on the scene having that widget.
    GameObject* obj = GameObject::Find(path);
    return obj ? obj->GetComponent<T>() : nullptr;
  }

  SoundManager* survivor = nullptr;
};

TEST_F(ConfigSceneTest, SlidersShowAndSetTheMasterVolumes) {
  OpenWith(0.3f, 0.6f);
  auto* music = Widget<UISlider>("Music/FaderGroup");
  auto* se = Widget<UISlider>("SE/FaderGroup");
  ASSERT_NE(music, nullptr);
  ASSERT_NE(se, nullptr);
  EXPECT_FLOAT_EQ(music->value, 0.3f);
  EXPECT_FLOAT_EQ(se->value, 0.6f);

  // The two values differ, so sliders wired to each other's volume would fail here.
  music->Set(0.25f);
  se->Set(0.75f);
  EXPECT_FLOAT_EQ(survivor->volume.BGM, 0.25f);
  EXPECT_FLOAT_EQ(survivor->volume.SE, 0.75f);
}

TEST_F(ConfigSceneTest, TheTogglesFirstReportKeepsTheGraphicsLevelThenClicksChangeIt) {
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    // Set before the screen opens, because the toggle reports its starting value once and that
    // report must leave the level as it was. With level 1 the toggle starts on, Global::lowLevel
    // stays 1, and the click brings it to 0.
    Global::lowLevel = level;
    OpenWith(1, 1);
    auto* toggle = Widget<UIToggle>("LowLevel/Toggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->value, level == 1);
    EXPECT_EQ(Global::lowLevel, level);
    toggle->Click();
    EXPECT_EQ(Global::lowLevel, 1 - level);
    // Ends this level's screen, since the next pass calls OpenWith again and expects its new
    // manager to be the instance.
    engine.DestroyAll();
  }
}

TEST_F(ConfigSceneTest, PreviewPlaysTheSelectSound) {
  OpenWith(1, 1);
  Widget<UIButton>("BtnSETest")->Click();
  EXPECT_TRUE(audio.IsChannelPlaying(SoundManager::SE_SELECT));
}

TEST_F(ConfigSceneTest, BackStoresTheSettingsOnceAndFadesToTheTitle) {
  OpenWith(0.4f, 0.7f);
  // Changed after the screen opened, so the 1 read back below is the level at the moment of the
  // click.
  Global::lowLevel = 1;
  Widget<UIButton>("BtnBack")->Click();
  EXPECT_TRUE(audio.IsChannelPlaying(SoundManager::SE_BACK));
  EXPECT_TRUE(LevelLoadFade::Fading());

  // A second store would write this 0.9 over the 0.4 that is checked below.
  survivor->volume.BGM = 0.9f;
  Widget<UIButton>("BtnBack")->Click();  // a second tap during the fade is ignored

  Prefs::Reset();  // what the next start of the game reads
  // The default of -1 is no valid setting, so a key that was never written fails the check.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Music", -1), 0.4f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SE", -1), 0.7f);
  EXPECT_EQ(Prefs::GetInt("LowLevel", -1), 1);
}

}  // namespace
}  // namespace kelpa::test
