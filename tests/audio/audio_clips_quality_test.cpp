// The synthesised effects and music: levels, loop seams, lengths and determinism.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/audio/audio_clips.h"
#include "content/game_content.h"
#include "platform/core/random.h"

namespace kelpa {
namespace {

struct Built {
  std::vector<std::shared_ptr<AudioClip>> effects = BuildEffectClips();
  std::vector<std::shared_ptr<AudioClip>> music = BuildMusicClips();
};

const Built& Clips() {
  static const Built built;
  return built;
}

std::vector<std::shared_ptr<AudioClip>> AllClips() {
  std::vector<std::shared_ptr<AudioClip>> all = Clips().effects;
  all.insert(all.end(), Clips().music.begin(), Clips().music.end());
  return all;
}

// One channel of an interleaved clip, in full-scale units.
std::vector<float> Channel(const AudioClip& clip, int channel) {
  const std::vector<int16_t> pcm = clip.ToInt16();
  std::vector<float> out;
  for (size_t i = static_cast<size_t>(channel); i < pcm.size(); i += static_cast<size_t>(clip.channels())) {
    out.push_back(static_cast<float>(pcm[i]) / 32768.0f);
  }
  return out;
}

float Rms(const std::vector<float>& x) {
  double sum = 0;
  for (float s : x) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(x.size())));
}

// Mean size of the sample-to-sample step relative to the level: high for hiss, low for rumble.
float Brightness(const AudioClip& clip) {
  const std::vector<float> x = Channel(clip, 0);
  double steps = 0;
  for (size_t i = 1; i < x.size(); ++i) steps += std::abs(x[i] - x[i - 1]);
  return static_cast<float>(steps / static_cast<double>(x.size() - 1)) / Rms(x);
}

uint64_t Hash(const AudioClip& clip) {
  uint64_t h = 14695981039346656037ull;
  for (int16_t s : clip.ToInt16()) {
    h ^= static_cast<uint16_t>(s);
    h *= 1099511628211ull;
  }
  return h;
}

bool Loops(size_t index) {
  return index >= static_cast<size_t>(kEffectClipCount) || EffectClipLoops(static_cast<int>(index));
}

TEST(AudioClips, ComeInTheOrderOfTheirNumbersWithTheirFormats) {
  ASSERT_EQ(Clips().effects.size(), 10u);
  ASSERT_EQ(Clips().music.size(), 11u);
  EXPECT_EQ(Clips().effects[0]->name, "se0_horn_start");
  EXPECT_EQ(Clips().effects[3]->name, "se3_wave1_hicut");
  EXPECT_EQ(Clips().effects[9]->name, "se9_spit");
  EXPECT_EQ(Clips().music[5]->name, "bgm05_menu");
  EXPECT_EQ(Clips().music[10]->name, "bgm10_spare");
  for (const auto& clip : Clips().effects) EXPECT_EQ(clip->sampleRate(), 44100) << clip->name;
  for (const auto& clip : Clips().music) {
    EXPECT_EQ(clip->sampleRate(), kMusicSampleRate) << clip->name;
    EXPECT_EQ(clip->channels(), 2) << clip->name;
  }
}

// Audible, never clipped: the peak stays under 0.99 of full scale and no run of samples sits at
// the rails (the mark of a mix that overflowed and was clamped).
TEST(AudioClips, AreAudibleAndNeverClipped) {
  for (const auto& clip : AllClips()) {
    for (int ch = 0; ch < clip->channels(); ++ch) {
      const std::vector<float> x = Channel(*clip, ch);
      float peak = 0;
      int run = 0, longestRun = 0;
      for (float s : x) {
        peak = std::max(peak, std::abs(s));
        run = std::abs(s) >= 0.98f ? run + 1 : 0;
        longestRun = std::max(longestRun, run);
      }
      EXPECT_GT(Rms(x), 0.03f) << clip->name << " channel " << ch << " is (nearly) silent";
      EXPECT_LT(peak, 0.99f) << clip->name << " channel " << ch;
      EXPECT_LT(longestRun, 2) << clip->name << " channel " << ch;
    }
  }
}

// A looping clip's last sample leads into its first: the step across the seam is no bigger than
// the clip's own steps nearly always are (their 99.9th percentile), nor than the biggest step
// just around the seam by half again (a splice of two unrelated moments fails one or the other).
// One-shots start and end on silence instead.
TEST(AudioClips, LoopWithoutAJumpAtTheSeamOrStartAndEndQuiet) {
  const auto all = AllClips();
  for (size_t index = 0; index < all.size(); ++index) {
    const AudioClip& clip = *all[index];
    for (int ch = 0; ch < clip.channels(); ++ch) {
      const std::vector<float> x = Channel(clip, ch);
      if (!Loops(index)) {
        EXPECT_LT(std::abs(x.front()), 0.002f) << clip.name;
        EXPECT_LT(std::abs(x.back()), 0.002f) << clip.name;
        continue;
      }
      std::vector<float> steps;
      for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
      float nearSeam = 0;
      for (size_t i = 0; i < 32; ++i) nearSeam = std::max({nearSeam, steps[i], steps[steps.size() - 1 - i]});
      const size_t rank = steps.size() * 999 / 1000;
      std::nth_element(steps.begin(), steps.begin() + static_cast<long>(rank), steps.end());
      const float seam = std::abs(x.front() - x.back());
      const float lsb = 1.0f / 32768.0f;
      EXPECT_LE(seam, steps[rank] + lsb) << clip.name << " channel " << ch;
      EXPECT_LE(seam, 1.5f * nearSeam + lsb) << clip.name << " channel " << ch;
    }
  }
}

TEST(AudioClips, MusicTracksLastHalfAMinuteToAMinuteAndAHalf) {
  for (const auto& clip : Clips().music) {
    EXPECT_GE(clip->length(), 30.0f) << clip->name;
    EXPECT_LE(clip->length(), 90.0f) << clip->name;
  }
}

// Each sound is recognisable for its job: the muffled surf lost its hiss, the end horn is not
// the start horn, the three buttons differ, and every track is its own piece.
TEST(AudioClips, AreDistinctWhereTheGameTellsThemApart) {
  const auto& fx = Clips().effects;
  EXPECT_LT(Brightness(*fx[3]), 0.5f * Brightness(*fx[2])) << "the muffled surf should be much darker";
  EXPECT_GT(fx[1]->length(), fx[0]->length()) << "the end horn is the long one";
  EXPECT_NE(Hash(*fx[6]), Hash(*fx[7]));
  EXPECT_NE(Hash(*fx[6]), Hash(*fx[8]));
  EXPECT_NE(Hash(*fx[7]), Hash(*fx[8]));
  const auto& music = Clips().music;
  for (size_t a = 0; a < music.size(); ++a) {
    for (size_t b = a + 1; b < music.size(); ++b)
      EXPECT_NE(Hash(*music[a]), Hash(*music[b])) << a << " " << b;
  }
}

// Same code, same samples: the game's seed plays no part, and building one clip alone gives
// what building them all gives.
TEST(AudioClips, AreDeterministic) {
  Random::Seed(987654321);
  const Built again;
  for (size_t i = 0; i < again.effects.size(); ++i) {
    EXPECT_EQ(Hash(*again.effects[i]), Hash(*Clips().effects[i])) << again.effects[i]->name;
  }
  for (size_t i = 0; i < again.music.size(); ++i) {
    EXPECT_EQ(Hash(*again.music[i]), Hash(*Clips().music[i])) << again.music[i]->name;
  }
  EXPECT_EQ(Hash(*BuildEffectClip(3)), Hash(*Clips().effects[3]));
  // The set is built on several threads; each track alone must come out the same.
  for (int track = 0; track < kMusicClipCount; ++track) {
    EXPECT_EQ(Hash(*BuildMusicClip(track)), Hash(*Clips().music[static_cast<size_t>(track)])) << track;
  }
}

// A windowed start makes the clips on a thread while the window comes up: what the game then
// takes is what it would have made itself, asked again it is the same set.
TEST(AudioClips, MadeAheadOnAThreadAreTheSameClips) {
  GameContent content;
  content.silentMusic = true;  // the effects; the tracks alone are checked against the set above
  content.PrepareAudio();
  const AudioClipSet& clips = content.audio();
  ASSERT_EQ(clips.effects.size(), Clips().effects.size());
  for (size_t i = 0; i < clips.effects.size(); ++i) {
    EXPECT_EQ(Hash(*clips.effects[i]), Hash(*Clips().effects[i])) << clips.effects[i]->name;
  }
  EXPECT_EQ(clips.music.size(), static_cast<size_t>(kMusicClipCount));
  EXPECT_EQ(&content.audio(), &clips);
}

}  // namespace
}  // namespace kelpa
