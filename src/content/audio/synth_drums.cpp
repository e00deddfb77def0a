/*
 * Builds each drum hit from scratch as a mono buffer, one sample at a time, by shaping sines,
 * square waves and noise with decays and filters. RenderDrum picks the recipe: the kick and toms
 * share Skin, the hats and crash share Cymbal, and the tambourine is a modulated Shaker, while the
 * snare, clap and rim have their own loops. Oscillator phases are counted in cycles and wrapped at
 * one. All state is local to a call and the noise seeds are fixed per drum, so hits don't depend
 * on the order in which they are rendered.
 */
#include "content/audio/synth_drums.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "content/audio/synth_envelope.h"
#include "content/audio/synth_filter.h"
#include "content/audio/synth_oscillator.h"
#include "content/audio/synth_random.h"

namespace kelpa {
namespace {

using Buffer = std::vector<float>;

size_t Frames(float seconds, float sampleRate) {
  return static_cast<size_t>(seconds * sampleRate);
}

float Highest(float hz, float sampleRate) {
  // Keeps a cutoff under half the sample rate, where a filter stops making sense. At 8000 Hz a
  // 7000 Hz request becomes 3360; at 48000 Hz the limit is 20160 and it passes unchanged.
  return std::min(hz, 0.42f * sampleRate);
}

// A skin: a sine whose pitch drops from start to end Hz and a noise click on the stick's impact.
Buffer Skin(float sampleRate, float seconds, float endHz, float dropHz, float dropTime, float ampTime,
            float click) {
  Buffer out(Frames(seconds, sampleRate));
  SynthDecay drop(dropTime, sampleRate), amp(ampTime, sampleRate), snap(0.003f, sampleRate);
  // The seed comes from the pitch, so each skin gets its own click noise: 480 for the kick, 950
  // and 1500 for the toms.
  SynthRandom rng(static_cast<uint64_t>(endHz * 10.0f));
  SynthFilter clickTone(SynthFilterMode::LowPass, sampleRate);
  clickTone.SetCutoff(Highest(3000.0f, sampleRate));
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    // dropHz is the extra pitch on top of endHz, not the starting pitch: the kick's 48 and 110
    // make 158 Hz at full drop, sinking towards 48.
    phase += (endHz + dropHz * drop.Next()) / sampleRate;
    if (phase >= 1.0f) phase -= 1.0f;
    const float attack = std::min(1.0f, static_cast<float>(i) / (0.001f * sampleRate));
    // The click stays outside the attack ramp, so the stick is heard at once while the sine fades
    // in over a millisecond from zero.
    out[i] = SynthSine(phase) * amp.Next() * attack + click * clickTone.Process(rng.Bipolar()) * snap.Next();
  }
  return out;
}

// Six square waves at clashing ratios, the classic metallic base of hats and cymbals. Plain
// squares: their aliasing is lost in the hash, and the crash is long.
struct MetalBank {
  static constexpr std::array<float, 6> kRatios = {2.0f, 3.0f, 4.16f, 5.43f, 6.79f, 8.21f};
  std::array<float, 6> phases{};
  std::array<float, 6> steps{};
  explicit MetalBank(float sampleRate) {
    // Cycles per sample over a 205 Hz base, giving squares from 410 Hz up to about 1683 Hz.
    for (size_t k = 0; k < steps.size(); ++k) steps[k] = kRatios[k] * 205.0f / sampleRate;
  }
  float Next() {
    float s = 0;
    for (size_t k = 0; k < phases.size(); ++k) {
      s += phases[k] < 0.5f ? 1.0f : -1.0f;
      phases[k] += steps[k];
      if (phases[k] >= 1.0f) phases[k] -= 1.0f;
    }
    return s / 6.0f;
  }
};

Buffer Cymbal(float sampleRate, float seconds, float highPassHz, float decay, float metal, uint64_t seed) {
  Buffer out(Frames(seconds, sampleRate));
  MetalBank bank(sampleRate);
  SynthRandom rng(seed);
  SynthFilter hp(SynthFilterMode::HighPass, sampleRate), hp2(SynthFilterMode::HighPass, sampleRate);
  // Two equal high-passes in series cut the squares' low fundamentals more steeply than one would.
  hp.SetCutoff(Highest(highPassHz, sampleRate));
  hp2.SetCutoff(Highest(highPassHz, sampleRate));
  SynthDecay amp(decay, sampleRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float attack = std::min(1.0f, static_cast<float>(i) / (0.0008f * sampleRate));
    const float raw = metal * bank.Next() + (1.0f - metal) * rng.Bipolar();
    out[i] = hp2.Process(hp.Process(raw)) * amp.Next() * attack;
  }
  return out;
}

Buffer Kick(float sampleRate) {
  Buffer out = Skin(sampleRate, 0.6f, 48.0f, 110.0f, 0.035f, 0.28f, 0.3f);
  // Driven after the envelope, so the loud start is shaped more than the quiet tail.
  for (float& s : out) s = SynthSaturate(1.5f * s);
  return out;
}

Buffer Snare(float sampleRate) {
  Buffer out(Frames(0.4f, sampleRate));
  SynthRandom rng(11);
  SynthFilter band(SynthFilterMode::BandPass, sampleRate), hp(SynthFilterMode::HighPass, sampleRate);
  band.SetCutoff(Highest(2500.0f, sampleRate), 0.7f);
  hp.SetCutoff(1000.0f);
  // The wires fade more slowly than both tones, so the rattle outlasts the drum's pitch.
  SynthDecay body(0.07f, sampleRate), ring(0.05f, sampleRate), wires(0.13f, sampleRate),
      drop(0.02f, sampleRate);
  float p1 = 0, p2 = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    p1 += (180.0f + 50.0f * drop.Next()) / sampleRate;
    p2 += 330.0f / sampleRate;
    if (p1 >= 1.0f) p1 -= 1.0f;
    if (p2 >= 1.0f) p2 -= 1.0f;
    const float tone = 0.5f * SynthSine(p1) * body.Next() + 0.3f * SynthSine(p2) * ring.Next();
    const float noise = hp.Process(band.Process(rng.Bipolar())) * wires.Next();
    const float attack = std::min(1.0f, static_cast<float>(i) / (0.0008f * sampleRate));
    out[i] = (tone + 1.6f * noise) * attack;
  }
  return out;
}

// Hands: three quick bursts of filtered noise, then the room's short tail.
Buffer Clap(float sampleRate) {
  Buffer out(Frames(0.4f, sampleRate));
  SynthRandom rng(23);
  SynthFilter band(SynthFilterMode::BandPass, sampleRate);
  band.SetCutoff(1300.0f, 1.2f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    float env = 0;
    for (int b = 0; b < 3; ++b) {
      const float since = t - 0.009f * static_cast<float>(b);
      // Bursts start at 0, 9 and 18 ms; one that hasn't begun is skipped, since its exponential
      // would exceed one. Taking the maximum keeps the peak at one: at 10 ms the first burst is
      // down to 0.08 and the second, at 0.78, wins.
      if (since >= 0) env = std::max(env, std::exp(-since / 0.004f));
    }
    // The tail enters at 0.7 one burst spacing after the third, which has by then fallen to about
    // 0.1.
    const float tail = t > 0.027f ? 0.7f * std::exp(-(t - 0.027f) / 0.11f) : 0.0f;
    out[i] = band.Process(rng.Bipolar()) * std::max(env, tail);
  }
  return out;
}

Buffer Shaker(float sampleRate, float centreHz, float decay, float seconds, uint64_t seed) {
  Buffer out(Frames(seconds, sampleRate));
  SynthRandom rng(seed);
  SynthFilter band(SynthFilterMode::BandPass, sampleRate);
  band.SetCutoff(Highest(centreHz, sampleRate), 1.5f);
  SynthDecay amp(decay, sampleRate);
  const float rise = 0.01f * sampleRate;
  for (size_t i = 0; i < out.size(); ++i) {
    const float swell = std::min(1.0f, static_cast<float>(i) / rise);
    // amp.Next() runs only once the rise is over, so the decay begins from the peak. Advancing it
    // on each sample would spend part of it during the 10 ms swell.
    out[i] = band.Process(rng.Bipolar()) * swell * (i < rise ? 1.0f : amp.Next());
  }
  return out;
}

Buffer Rim(float sampleRate) {
  Buffer out(Frames(0.08f, sampleRate));
  SynthRandom rng(31);
  SynthFilter band(SynthFilterMode::BandPass, sampleRate);
  band.SetCutoff(Highest(2500.0f, sampleRate), 3.0f);
  SynthDecay high(0.012f, sampleRate), wood(0.02f, sampleRate), snap(0.008f, sampleRate);
  float p1 = 0, p2 = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    p1 += 1700.0f / sampleRate;
    p2 += 500.0f / sampleRate;
    if (p1 >= 1.0f) p1 -= 1.0f;
    if (p2 >= 1.0f) p2 -= 1.0f;
    out[i] = 0.6f * SynthSine(p1) * high.Next() + 0.5f * SynthSine(p2) * wood.Next() +
             0.8f * band.Process(rng.Bipolar()) * snap.Next();
  }
  return out;
}

// Jingles: bright noise in a few ragged shakes.
Buffer Tambourine(float sampleRate) {
  Buffer out = Shaker(sampleRate, 7000.0f, 0.09f, 0.3f, 41);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    // The gain swings between 0.5 and 1 at 38 Hz, about eleven shakes in the 0.3 seconds.
    out[i] *= 0.75f + 0.25f * SynthSine(t * 38.0f);
  }
  return out;
}

}  // namespace

std::vector<float> RenderDrum(SynthVoice drum, float sampleRate) {
  switch (drum) {
    case SynthVoice::Kick:
      return Kick(sampleRate);
    case SynthVoice::Snare:
      return Snare(sampleRate);
    case SynthVoice::Clap:
      return Clap(sampleRate);
    case SynthVoice::HatClosed:
      return Cymbal(sampleRate, 0.15f, 7000.0f, 0.035f, 0.6f, 51);
    case SynthVoice::HatOpen:
      return Cymbal(sampleRate, 0.8f, 6500.0f, 0.25f, 0.6f, 53);
    case SynthVoice::Shaker:
      return Shaker(sampleRate, 6000.0f, 0.04f, 0.12f, 57);
    case SynthVoice::Rim:
      return Rim(sampleRate);
    case SynthVoice::TomLow:
      return Skin(sampleRate, 0.8f, 95.0f, 60.0f, 0.05f, 0.3f, 0.2f);
    case SynthVoice::TomHigh:
      return Skin(sampleRate, 0.6f, 150.0f, 80.0f, 0.05f, 0.22f, 0.2f);
    case SynthVoice::Crash:
      return Cymbal(sampleRate, 3.0f, 4000.0f, 0.9f, 0.35f, 59);
    case SynthVoice::Tambourine:
      return Tambourine(sampleRate);
    default:
      // A voice that isn't a drum yields a tenth of a second of silence rather than an empty
      // buffer.
      return Buffer(Frames(0.1f, sampleRate), 0.0f);
  }
}

}  // namespace kelpa
