// The silent audio backend keeps the states real sound would have.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/null_audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace kelpa {
namespace {

// Half a second of mono silence at 1 kHz.
AudioClipPtr HalfSecond() {
  return std::make_shared<AudioClip>("half", 1000, 1, std::vector<float>(500, 0.0f));
}

class CoreNullAudio : public ::testing::Test {
 protected:
  NullAudioBackend audio;
  AudioClipPtr clip = HalfSecond();
};

TEST_F(CoreNullAudio, ClipsStopAtTheirEndUnlessTheyLoop) {
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  audio.PlayChannel(3, clip, false);
  audio.PlayChannel(4, clip, true);
  audio.Advance(0.3);
  EXPECT_TRUE(audio.IsChannelPlaying(3));
  EXPECT_NEAR(audio.Channel(3).position, 0.3, 1e-9);
  audio.Advance(0.3);
  EXPECT_FALSE(audio.IsChannelPlaying(3));
  EXPECT_TRUE(audio.IsChannelPlaying(4));
  EXPECT_NEAR(audio.Channel(4).position, 0.1, 1e-9);

  audio.SetChannelPitch(5, 2);  // twice as fast: over in a quarter second
  audio.PlayChannel(5, clip, false);
  audio.Advance(0.2);
  EXPECT_TRUE(audio.IsChannelPlaying(5));
  audio.Advance(0.06);
  EXPECT_FALSE(audio.IsChannelPlaying(5));
}

TEST_F(CoreNullAudio, PauseHoldsThePositionAndChannelSettingsOutlastTheClip) {
  audio.SetChannelVolume(0, 0.25f);
  audio.SetChannelMute(0, true);
  audio.PlayChannel(0, clip, false);
  audio.Advance(0.1);
  audio.PauseChannel(0);
  EXPECT_FALSE(audio.IsChannelPlaying(0));
  audio.Advance(1.0);
  audio.ResumeChannel(0);
  EXPECT_TRUE(audio.IsChannelPlaying(0));  // muted, yet playing
  EXPECT_NEAR(audio.Channel(0).position, 0.1, 1e-9);

  audio.StopChannel(0);
  EXPECT_FALSE(audio.IsChannelPlaying(0));
  audio.ResumeChannel(0);  // nothing to resume after a stop
  EXPECT_FALSE(audio.IsChannelPlaying(0));
  audio.PlayChannel(0, clip, false);
  EXPECT_EQ(audio.Channel(0).plays, 2);
  EXPECT_FLOAT_EQ(audio.ChannelVolume(0), 0.25f);
  EXPECT_TRUE(audio.Channel(0).mute);
}

TEST_F(CoreNullAudio, MusicStreamPlaysPausesAndStops) {
  audio.PlayMusic(clip, true);
  audio.SetMusicVolume(0.5f);
  audio.Advance(2.2);
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_NEAR(audio.Music().position, 0.2, 1e-9);
  audio.PauseMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  audio.ResumeMusic();
  EXPECT_TRUE(audio.IsMusicPlaying());
  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.5f);
}

// Hooked into the engine it follows real frame time, not game time, and feeds the tap silence
// of exactly the time that passed.
TEST_F(CoreNullAudio, FollowsUnscaledFrameTimeAndFeedsTheTap) {
  Engine engine;
  Time::SetTargetFrameRate(60);
  Time::SetTimeScale(0);
  engine.AddSystem(&audio);
  int tapped = 0;
  bool silent = true;
  audio.SetPostMixTap([&](const int16_t* samples, int frames) {
    for (int i = 0; i < frames * AudioBackend::kMixChannels; ++i) silent = silent && samples[i] == 0;
    tapped += frames;
  });
  audio.PlayChannel(1, clip, false);
  engine.RunFrames(29);
  EXPECT_TRUE(audio.IsChannelPlaying(1));
  engine.RunFrames(31);
  EXPECT_FALSE(audio.IsChannelPlaying(1));
  EXPECT_EQ(tapped, AudioBackend::kMixRate);
  EXPECT_TRUE(silent);
  engine.RemoveSystem(&audio);
}

TEST_F(CoreNullAudio, ChannelOutsideTheRangeIsRefusedWithAnError) {
  Log::StartCapture();
  audio.PlayChannel(AudioBackend::kChannelCount, clip, false);
  audio.SetChannelVolume(-1, 0.5f);
  EXPECT_FALSE(audio.IsChannelPlaying(AudioBackend::kChannelCount));
  EXPECT_EQ(Log::Captured().size(), 2u);
  EXPECT_TRUE(Log::Contains("PlayChannel: audio channel 32"));
  Log::StopCapture();
}

TEST(CoreAudioClip, ConvertsFloatSamplesToInt16) {
  AudioClip clip("tone", 22050, 2, std::vector<float>{0.0f, 1.0f, -1.0f, 2.0f, 0.5f, -0.5f});
  EXPECT_EQ(clip.frames(), 3);
  EXPECT_EQ(clip.ToInt16(), (std::vector<int16_t>{0, 32767, -32767, 32767, 16384, -16384}));
  AudioClip pcm("pcm", 44100, 1, std::vector<int16_t>(44100, 7));
  EXPECT_FALSE(pcm.IsFloat());
  EXPECT_FLOAT_EQ(pcm.length(), 1.0f);
}

}  // namespace
}  // namespace kelpa

namespace kelpa {
namespace {

// The tap hears what would play: each unmuted, unpaused voice at its volume, over the clip's
// length (a clip that does not loop falls silent at its end).
TEST(CoreNullAudioTap, MixesThePlayingVoicesAtTheirVolume) {
  NullAudioBackend audio;
  // A quarter second of a constant 0.8 at 1 kHz, so every sample of the mix is plain to predict.
  const auto level = std::make_shared<AudioClip>("level", 1000, 1, std::vector<float>(250, 0.8f));
  std::vector<int16_t> heard;
  audio.SetPostMixTap([&](const int16_t* samples, int frames) {
    heard.assign(samples, samples + frames * AudioBackend::kMixChannels);
  });
  const auto peak = [&heard] {
    int most = 0;
    for (const int16_t s : heard) most = std::max(most, std::abs(static_cast<int>(s)));
    return most / 32767.0;
  };
  audio.PlayChannel(2, level, false);
  audio.SetChannelVolume(2, 0.5f);
  audio.Advance(0.1);
  EXPECT_NEAR(peak(), 0.4, 0.01);
  EXPECT_EQ(heard.size(), 4410u * 2);

  audio.PlayChannel(3, level, true);  // 0.4 + 0.8 clips at full scale
  audio.Advance(0.1);
  EXPECT_NEAR(peak(), 1.0, 0.01);

  audio.SetChannelMute(3, true);
  audio.PauseChannel(2);
  audio.Advance(0.1);
  EXPECT_EQ(peak(), 0);

  audio.SetChannelMute(3, false);
  audio.ResumeChannel(2);
  audio.Advance(0.1);  // channel 2 ends 0.05 s in: only the looping one is heard at the end
  EXPECT_NEAR(peak(), 1.0, 0.01);
  EXPECT_NEAR(std::abs(heard.back()) / 32767.0, 0.8, 0.01);
}

}  // namespace
}  // namespace kelpa
