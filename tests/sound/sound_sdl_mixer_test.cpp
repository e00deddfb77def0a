// The SDL2_mixer backend: the clip conversion to the mix format, and channel states on SDL's
// dummy audio driver (real mixing, no speaker).

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "game_test_env.h"
#include "platform/audio/sdl_mixer_audio.h"

namespace kelpa {
namespace {

// Tests the backend in two parts. ToMixFormat is called without an instance, so the conversion is
// checked on plain clips with no audio device. The fixture then opens a real backend, where sound
// is mixed on another thread in real time: states that follow a call are read at once, and those
// that depend on playback are polled with a deadline. If the backend cannot open, the fixture's
// tests are skipped.
TEST(SoundSdlMixerFormat, ConvertsRateChannelsAndPitch) {
  // Mono at half the mix rate: twice the frames, both sides alike, midpoints interpolated.
  const AudioClip mono("ramp", 22050, 1, std::vector<float>{0.0f, 0.5f, 1.0f, 0.5f});
  const std::vector<int16_t> out = SdlMixerAudioBackend::ToMixFormat(mono, 1);
  ASSERT_EQ(out.size(), 16u);
  // 0.25 between the first two samples becomes 0.25 * 32767, about 8192. The last sample has no
  // neighbour to blend with, so its value is repeated.
  const int16_t expected[] = {0, 8192, 16384, 24575, 32767, 24575, 16384, 16384};
  for (size_t f = 0; f < 8; ++f) {
    EXPECT_NEAR(out[f * 2], expected[f], 1) << f;
    EXPECT_EQ(out[f * 2], out[f * 2 + 1]) << f;
  }

  // Twice the pitch: half as long.
  const AudioClip stereo("tone", 44100, 2, std::vector<int16_t>(2000, 1000));
  // 2000 values are 1000 stereo frames; at twice the pitch 500 frames remain, which is 1000
  // values.
  EXPECT_EQ(SdlMixerAudioBackend::ToMixFormat(stereo, 2).size(), 1000u);
  EXPECT_EQ(SdlMixerAudioBackend::ToMixFormat(stereo, 1), stereo.Int16Samples()) << "already in mix format";
  // Pitch 0 would stretch a clip without end, so the result is empty.
  EXPECT_TRUE(SdlMixerAudioBackend::ToMixFormat(stereo, 0).empty());
}

class SoundSdlMixer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before Init, which opens the driver. The last argument keeps a driver already set
    // in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // CTest sets it; a direct run gets it here
    backend = std::make_unique<SdlMixerAudioBackend>();
    if (!backend->Init()) GTEST_SKIP() << "no SDL audio driver";
  }
  void TearDown() override { backend.reset(); }

  // Polls the condition on the audio thread's real time.
  template <class F>
  static bool Within(double seconds, F&& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last look, in case the condition came true during the final sleep.
    return condition();
  }

  static AudioClipPtr Tone(float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 8000));
    // A square wave with no zero samples, so its sound in the mix is easy to tell from silence.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i % 16 < 8) ? 0.5f : -0.5f;
    return std::make_shared<AudioClip>("tone", 8000, 1, std::move(samples));
  }

  test::LogCapture quiet{test::LogCapture::kQuiet};
  std::unique_ptr<SdlMixerAudioBackend> backend;
};

TEST_F(SoundSdlMixer, ChannelsPauseResumeMuteAndEnd) {
  backend->PlayChannel(0, Tone(1), true);
  backend->PlayChannel(1, Tone(0.05f), false);
  backend->PlayMusic(Tone(1), true);
  EXPECT_TRUE(backend->IsChannelPlaying(0));
  EXPECT_TRUE(backend->IsMusicPlaying());

  backend->PauseChannel(0);
  EXPECT_FALSE(backend->IsChannelPlaying(0));
  EXPECT_TRUE(backend->IsMusicPlaying()) << "the music has a channel of its own";
  backend->ResumeChannel(0);
  EXPECT_TRUE(backend->IsChannelPlaying(0));

  backend->SetChannelVolume(0, 0.5f);
  backend->SetChannelMute(0, true);
  EXPECT_TRUE(backend->IsChannelPlaying(0)) << "muted, yet playing";
  EXPECT_FLOAT_EQ(backend->ChannelVolume(0), 0.5f) << "mute keeps the set volume";

  // The clip lasts 0.05 s; the 3 s limit only leaves room for a slow machine.
  EXPECT_TRUE(Within(3, [&] { return !backend->IsChannelPlaying(1); })) << "a one-shot ends";
  EXPECT_TRUE(backend->IsChannelPlaying(0)) << "a loop goes on";

  backend->StopChannel(0);
  backend->StopMusic();
  EXPECT_FALSE(backend->IsChannelPlaying(0));
  EXPECT_FALSE(backend->IsMusicPlaying());
  // The first number past the last channel reads as not playing.
  EXPECT_FALSE(backend->IsChannelPlaying(AudioBackend::kChannelCount));
}

TEST_F(SoundSdlMixer, TheTapHearsTheMix) {
  // Atomic because the tap writes them on the audio thread while the test reads them here.
  std::atomic<int> frames{0};
  std::atomic<bool> heard{false};
  backend->SetPostMixTap([&](const int16_t* samples, int n) {
    frames += n;
    // n counts frames, each holding kMixChannels samples.
    for (int i = 0; i < n * AudioBackend::kMixChannels; ++i) {
      if (samples[i] != 0) heard = true;
    }
  });
  backend->PlayChannel(3, Tone(1), true);
  EXPECT_TRUE(Within(3, [&] { return heard.load(); }));
  EXPECT_GT(frames.load(), 0);
  // The tap holds references to the two locals, so it is removed before they go out of scope.
  backend->SetPostMixTap({});
}

}  // namespace
}  // namespace kelpa
