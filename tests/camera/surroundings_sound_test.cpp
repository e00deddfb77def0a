// The wave surroundings that play sounds: the demo wave's roar and its hand-over at X = 40.

#include <gtest/gtest.h>

#include "sound/sound_fixture.h"
#include "wave/surroundings/wave_demo.h"

namespace kelpa::test {
namespace {

using WaveDemoTest = SoundTest;

TEST_F(WaveDemoTest, MuffledRoarFadesInAndTheOpenRoarTakesOverOncePastX40) {
  SoundManager* sound = MakeManager();
  auto voice = [&](int se) { return audio.Channel(sound->SEsources[static_cast<size_t>(se)].source); };
  GameObject* wave = GameObject::Create("DemoWave");
  wave->AddComponent<WaveDemo>();
  engine.RunFrames(60);  // one second of the two-second fade
  EXPECT_TRUE(voice(SoundManager::SE_WAVE1_HICUT).playing);
  EXPECT_TRUE(voice(SoundManager::SE_WAVE1_HICUT).loop);
  EXPECT_NEAR(sound->SEsources[SoundManager::SE_WAVE1_HICUT].vol, 0.5f, 0.05f);
  EXPECT_FALSE(voice(SoundManager::SE_WAVE1).playing);

  wave->transform.localPosition.x = 40;  // not past it yet
  engine.RunFrames(90);
  EXPECT_FALSE(voice(SoundManager::SE_WAVE1).playing);
  EXPECT_NEAR(sound->SEsources[SoundManager::SE_WAVE1_HICUT].vol, 1, 0.02f);

  wave->transform.localPosition.x = 40.5f;
  engine.RunFrames(40);
  EXPECT_TRUE(voice(SoundManager::SE_WAVE1).playing);
  EXPECT_TRUE(voice(SoundManager::SE_WAVE1).loop);
  EXPECT_FALSE(voice(SoundManager::SE_WAVE1_HICUT).playing);  // faded to 0 and stopped

  // Back and past again: the hand-over happened once.
  wave->transform.localPosition.x = 0;
  engine.RunFrames(5);
  wave->transform.localPosition.x = 50;
  engine.RunFrames(40);
  EXPECT_EQ(voice(SoundManager::SE_WAVE1).plays, 1);
  EXPECT_FALSE(voice(SoundManager::SE_WAVE1_HICUT).playing);
}

}  // namespace
}  // namespace kelpa::test
