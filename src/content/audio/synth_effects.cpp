#include "content/audio/synth_effects.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <thread>
#include <utility>
#include <vector>

#include "content/audio/synth_envelope.h"
#include "content/audio/synth_filter.h"
#include "content/audio/synth_oscillator.h"
#include "content/audio/synth_random.h"

namespace kelpa {
namespace {

constexpr float kRate = static_cast<float>(kEffectSampleRate);

size_t Frames(float seconds) {
  return static_cast<size_t>(seconds * kRate);
}
float TimeOf(size_t i) {
  return static_cast<float>(i) / kRate;
}

void Normalise(std::vector<float>& samples, float peak) {
  float top = 0;
  for (float s : samples) top = std::max(top, std::abs(s));
  if (top <= 0) return;
  for (float& s : samples) s *= peak / top;
}

// A one-shot starts and ends on silence.
void FadeEnds(std::vector<float>& samples, float inSeconds, float outSeconds) {
  const size_t in = std::min(samples.size(), Frames(inSeconds));
  const size_t out = std::min(samples.size(), Frames(outSeconds));
  for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i)
    samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

EffectSound Mono(std::vector<float> samples, float peak) {
  Normalise(samples, peak);
  FadeEnds(samples, 0.002f, 0.01f);
  return {1, false, std::move(samples)};
}

EffectSound Looped(std::vector<float> stereo) {
  Normalise(stereo, 0.8f);
  return {2, true, std::move(stereo)};
}

// An air horn: two reeds a third apart that come up to pitch as the air flows, buzzing through a
// resonant bell. sagAtEnd lets the pitch fall as the canister runs dry.
std::vector<float> Horn(float seconds, float lowHz, float highHz, float sagAtEnd) {
  std::vector<float> out(Frames(seconds));
  std::array<SynthOscillator, 4> reeds = {
      SynthOscillator(SynthWave::Saw, kRate), SynthOscillator(SynthWave::Saw, kRate),
      SynthOscillator(SynthWave::Pulse, kRate), SynthOscillator(SynthWave::Pulse, kRate)};
  reeds[2].SetPulseWidth(0.3f);
  reeds[3].SetPulseWidth(0.3f);
  SynthFilter bell(SynthFilterMode::BandPass, kRate), body(SynthFilterMode::LowPass, kRate);
  bell.SetCutoff(1100.0f, 1.4f);
  body.SetCutoff(3800.0f, 0.9f);
  SynthEnvelope env(0.03f, 0.4f, 0.85f, kRate);
  const float releaseAt = seconds - 0.15f;
  bool released = false;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    const float rise = 1.0f - 0.06f * std::exp(-t / 0.05f);
    const float sag =
        sagAtEnd > 0 ? 1.0f - sagAtEnd * std::clamp((t - (seconds - 0.4f)) / 0.4f, 0.0f, 1.0f) : 1.0f;
    const float waver = 1.0f + 0.003f * SynthSine(3.1f * t);
    const float k = rise * sag * waver;
    reeds[0].SetFrequency(lowHz * k);
    reeds[1].SetFrequency(highHz * k);
    reeds[2].SetFrequency(lowHz * k * 1.003f);
    reeds[3].SetFrequency(highHz * k * 0.997f);
    if (!released && t >= releaseAt) {
      env.NoteOff(0.04f);
      released = true;
    }
    const float raw = 0.3f * (reeds[0].Next() + reeds[1].Next()) + 0.2f * (reeds[2].Next() + reeds[3].Next());
    const float buzz = SynthSaturate(2.2f * raw);
    out[i] = body.Process(0.6f * buzz + 1.2f * bell.Process(buzz)) * env.Next();
  }
  return out;
}

// Surf: a low rumble, a broad wash and a fizz of foam, swelling with the sets. Every swell has a
// whole number of cycles in the loop, and the last half second is cross-faded over the start, so
// the loop has no seam.
constexpr float kSurfSeconds = 8.0f;
constexpr float kSurfBlend = 0.5f;

std::vector<float> SurfRoar() {
  const size_t loop = Frames(kSurfSeconds);
  const size_t blend = Frames(kSurfBlend);
  const size_t total = loop + blend;
  std::vector<float> raw(total * 2);
  for (int ch = 0; ch < 2; ++ch) {
    SynthRandom noise(ch == 0 ? 7001u : 7002u);
    SynthFilter rumble(SynthFilterMode::LowPass, kRate), wash(SynthFilterMode::BandPass, kRate),
        fizz(SynthFilterMode::HighPass, kRate), rumble2(SynthFilterMode::LowPass, kRate);
    rumble.SetCutoff(320.0f, 0.6f);
    rumble2.SetCutoff(500.0f, 0.6f);
    wash.SetCutoff(1100.0f, 0.45f);
    fizz.SetCutoff(4200.0f, 0.7f);
    const float lean = ch == 0 ? 0.0f : 0.13f;  // the two ears hear the sets a moment apart
    auto swell = [](float cycles) {
      const float s = 0.5f - 0.5f * SynthSine(cycles + 0.25f);  // a raised cosine, squared
      return s * s;
    };
    // The swells move over seconds: worked out every 32 samples and held in between.
    float sets = 0, foam = 0;
    for (size_t i = 0, inLoop = 0; i < total; ++i, inLoop = inLoop + 1 == loop ? 0 : inLoop + 1) {
      if (i % 32 == 0) {
        const float x = static_cast<float>(inLoop) / static_cast<float>(loop);
        sets = 0.6f * swell(2.0f * x + lean) + 0.4f * swell(3.0f * x + 0.3f + lean);
        foam = swell(2.0f * x + lean + 0.08f);
      }
      const float w = noise.Bipolar();
      const float low = rumble2.Process(rumble.Process(w));
      const float s = 2.2f * low * (0.7f + 0.3f * sets) + 0.55f * wash.Process(w) * (0.35f + 0.65f * sets) +
                      0.22f * fizz.Process(w) * (0.15f + 0.85f * foam);
      raw[2 * i + static_cast<size_t>(ch)] = s;
    }
  }
  std::vector<float> out(loop * 2);
  for (size_t i = 0; i < loop; ++i) {
    for (size_t ch = 0; ch < 2; ++ch) {
      float s = raw[2 * i + ch];
      if (i < blend) {
        // Equal power: the two stretches of noise are unrelated.
        const float a = static_cast<float>(i) / static_cast<float>(blend) * 0.5f * static_cast<float>(M_PI);
        s = s * std::sin(a) + raw[2 * (loop + i) + ch] * std::cos(a);
      }
      out[2 * i + ch] = s;
    }
  }
  return out;
}

// The same surf as heard under water or through a wall: only the rumble gets through. The filters
// first run over the loop's last fifth of a second, so their state on entering the start is the one
// they have at the end (they forget in milliseconds) and the seam stays whole.
std::vector<float> Muffled(const std::vector<float>& roar) {
  std::vector<float> out(roar.size());
  const size_t frames = roar.size() / 2;
  const size_t warmUp = std::min(frames, Frames(0.2f));
  for (size_t ch = 0; ch < 2; ++ch) {
    SynthFilter a(SynthFilterMode::LowPass, kRate), b(SynthFilterMode::LowPass, kRate);
    a.SetCutoff(380.0f, 0.7f);
    b.SetCutoff(380.0f, 0.7f);
    for (size_t i = frames - warmUp; i < frames; ++i) b.Process(a.Process(roar[2 * i + ch]));
    for (size_t i = 0; i < frames; ++i) out[2 * i + ch] = b.Process(a.Process(roar[2 * i + ch]));
  }
  return out;
}

// A band of noise swept along a path of centre frequencies, shaped by an envelope.
template <class Centre, class Level>
std::vector<float> Sweep(float seconds, uint64_t seed, float q, Centre centre, Level level) {
  std::vector<float> out(Frames(seconds));
  SynthRandom noise(seed);
  SynthFilter band(SynthFilterMode::BandPass, kRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(out.size());
    if (i % 32 == 0) band.SetCutoff(centre(u), q);
    out[i] = band.Process(noise.Bipolar()) * level(u);
  }
  return out;
}

// The lip: a rising hiss as the board slices up the face, falling away over the top.
std::vector<float> LipHiss() {
  auto hiss = Sweep(
      0.75f, 8101u, 1.2f,
      [](float u) {
        return u < 0.35f ? 900.0f + 3600.0f * u / 0.35f : 4500.0f - 2500.0f * (u - 0.35f) / 0.65f;
      },
      [](float u) { return std::min(1.0f, u / 0.16f) * std::exp(-3.0f * std::max(0.0f, u - 0.16f)); });
  auto spray = Sweep(
      0.75f, 8102u, 0.7f, [](float) { return 7000.0f; },
      [](float u) { return 0.4f * std::min(1.0f, u / 0.3f) * std::exp(-4.0f * std::max(0.0f, u - 0.3f)); });
  for (size_t i = 0; i < hiss.size(); ++i) hiss[i] += spray[i];
  return hiss;
}

// The carve: the rail biting in with a low rush that falls in pitch, and a sheet of spray.
std::vector<float> Carve() {
  auto rush = Sweep(
      0.9f, 8201u, 0.9f, [](float u) { return 2500.0f * std::pow(0.2f, u); },
      [](float u) { return std::min(1.0f, u / 0.05f) * std::exp(-3.2f * u); });
  auto spray = Sweep(
      0.9f, 8202u, 0.6f, [](float) { return 5000.0f; },
      [](float u) {
        const float d = (u - 0.25f) / 0.12f;
        return 0.5f * std::exp(-d * d);
      });
  SynthRandom noise(8203u);
  SynthFilter rumble(SynthFilterMode::LowPass, kRate);
  rumble.SetCutoff(260.0f, 0.8f);
  for (size_t i = 0; i < rush.size(); ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(rush.size());
    rush[i] +=
        spray[i] + 2.5f * rumble.Process(noise.Bipolar()) * std::exp(-4.0f * u) * std::min(1.0f, u / 0.03f);
  }
  return rush;
}

// A soft mallet tone: a sine with a touch of its octave, quick to speak and to fade.
void Blip(std::vector<float>& out, float startSeconds, float hz, float endHz, float decay, float gain) {
  float phase = 0;
  SynthDecay amp(decay, kRate);
  const size_t from = Frames(startSeconds);
  for (size_t i = from; i < out.size(); ++i) {
    const float t = TimeOf(i - from);
    const float f = endHz + (hz - endHz) * std::exp(-t / 0.03f);
    phase += f / kRate;
    if (phase >= 1.0f) phase -= 1.0f;
    const float attack = std::min(1.0f, t / 0.002f);
    out[i] += gain * (SynthSine(phase) + 0.25f * SynthSine(2.0f * phase)) * amp.Next() * attack;
  }
}

std::vector<float> ButtonPush() {
  std::vector<float> out(Frames(0.26f), 0.0f);
  Blip(out, 0.0f, 880.0f, 880.0f, 0.04f, 0.8f);
  Blip(out, 0.06f, 1318.5f, 1318.5f, 0.06f, 1.0f);
  return out;
}

std::vector<float> Select() {
  std::vector<float> out(Frames(0.12f), 0.0f);
  Blip(out, 0.0f, 1500.0f, 1100.0f, 0.022f, 1.0f);
  return out;
}

std::vector<float> Back() {
  std::vector<float> out(Frames(0.26f), 0.0f);
  Blip(out, 0.0f, 660.0f, 660.0f, 0.045f, 1.0f);
  Blip(out, 0.07f, 440.0f, 440.0f, 0.06f, 0.85f);
  return out;
}

// Spray blown out of the tube: a hard burst of hiss with droplets crackling through it.
std::vector<float> Spit() {
  std::vector<float> out(Frames(0.65f));
  SynthRandom noise(8401u);
  SynthFilter hiss(SynthFilterMode::HighPass, kRate), drops(SynthFilterMode::BandPass, kRate),
      puff(SynthFilterMode::LowPass, kRate);
  hiss.SetCutoff(1500.0f, 0.7f);
  drops.SetCutoff(3200.0f, 2.0f);
  puff.SetCutoff(600.0f, 0.7f);
  SynthDecay body(0.18f, kRate), thump(0.04f, kRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    const float attack = std::min(1.0f, t / 0.008f);
    const float w = noise.Bipolar();
    const float droplet = noise.Chance(0.004f) ? noise.Bipolar() * 8.0f : 0.0f;
    out[i] = attack * (hiss.Process(w) * body.Next() + 0.6f * drops.Process(droplet) * std::exp(-t / 0.3f) +
                       1.5f * puff.Process(w) * thump.Next());
  }
  return out;
}

}  // namespace

EffectSound RenderEffect(int number) {
  switch (number) {
    case 0:
      return Mono(Horn(1.3f, 233.1f, 293.7f, 0.0f), 0.89f);
    case 1:
      return Mono(Horn(2.1f, 174.6f, 207.7f, 0.05f), 0.89f);
    case 2:
      return Looped(SurfRoar());
    case 3:
      return Looped(Muffled(SurfRoar()));
    case 4:
      return Mono(LipHiss(), 0.8f);
    case 5:
      return Mono(Carve(), 0.85f);
    case 6:
      return Mono(ButtonPush(), 0.7f);
    case 7:
      return Mono(Select(), 0.6f);
    case 8:
      return Mono(Back(), 0.65f);
    case 9:
      return Mono(Spit(), 0.8f);
    default:
      assert(false && "effect number out of range");
      return {};
  }
}

std::vector<EffectSound> RenderEffects() {
  std::vector<EffectSound> sounds(kEffectCount);
  {
    // The surf, both versions from one roar, is most of the work: on a thread of its own beside
    // the horns and the rest. Each effect is made from its own generators, so the threads share nothing.
    std::jthread surf([&sounds] {
      std::vector<float> roar = SurfRoar();
      sounds[3] = Looped(Muffled(roar));
      sounds[2] = Looped(std::move(roar));
    });
    std::jthread horns([&sounds] {
      sounds[0] = RenderEffect(0);
      sounds[1] = RenderEffect(1);
    });
    for (int i = 4; i < kEffectCount; ++i) sounds[static_cast<size_t>(i)] = RenderEffect(i);
  }
  return sounds;
}

}  // namespace kelpa
