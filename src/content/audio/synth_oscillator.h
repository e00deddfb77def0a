#pragma once
// A phase-accumulating oscillator. Saw and pulse are band-limited with PolyBLEP so high notes at
// 22050 Hz do not fold back into a metallic hash. The per-sample calls live in this header so
// they inline into the voices' loops: they run tens of millions of times at start-up.

#include <array>
#include <cstddef>

namespace kelpa {

enum class SynthWave { Sine, Triangle, Saw, Pulse };

constexpr int kSynthSineBits = 12;
constexpr int kSynthSineSize = 1 << kSynthSineBits;
using SynthSineTable = std::array<float, kSynthSineSize + 1>;
const SynthSineTable& MakeSynthSineTable();
inline const SynthSineTable& kSynthSine = MakeSynthSineTable();

// Sine of a phase in cycles (any sign), from a table with linear interpolation.
inline float SynthSine(float cycles) {
  int whole = static_cast<int>(cycles);  // floor by hand: std::floor is a call without SSE4.1
  if (static_cast<float>(whole) > cycles) --whole;
  const float x = (cycles - static_cast<float>(whole)) * static_cast<float>(kSynthSineSize);
  int i = static_cast<int>(x);
  if (i >= kSynthSineSize) i = kSynthSineSize - 1;
  const float f = x - static_cast<float>(i);
  const float a = kSynthSine[static_cast<size_t>(i)];
  return a + (kSynthSine[static_cast<size_t>(i) + 1] - a) * f;
}

// Soft saturation, tanh's shape (a Pade fit, exact at 0 and flat from +-3): the drive of guitars,
// horns and basses without a library call per sample.
inline float SynthSaturate(float x) {
  if (x > 3.0f) return 1.0f;
  if (x < -3.0f) return -1.0f;
  const float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

class SynthOscillator {
 public:
  SynthOscillator(SynthWave wave, float sampleRate) : wave_(wave), sampleRate_(sampleRate) {}

  // Frequency in Hz; may change every sample (vibrato, pitch sweeps).
  void SetFrequency(float hz) { increment_ = hz / sampleRate_; }
  // Pulse only: the high part of the cycle, 0..1 (0.5 is a square).
  void SetPulseWidth(float width) { width_ = width; }
  void SetPhase(float phase) { phase_ = phase; }

  [[gnu::always_inline]] float Next() {
    const float t = phase_;
    float out = 0.0f;
    switch (wave_) {
      case SynthWave::Sine:
        out = SynthSine(t);
        break;
      case SynthWave::Triangle:
        out = t < 0.5f ? 4.0f * t - 1.0f : 3.0f - 4.0f * t;
        break;
      case SynthWave::Saw:
        out = 2.0f * t - 1.0f - PolyBlep(t, increment_);
        break;
      case SynthWave::Pulse: {
        float down = t - width_;
        if (down < 0.0f) down += 1.0f;
        out = (t < width_ ? 1.0f : -1.0f) + PolyBlep(t, increment_) - PolyBlep(down, increment_);
        out -= 2.0f * width_ - 1.0f;  // remove the DC of an uneven pulse
        break;
      }
    }
    phase_ += increment_;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return out;
  }

 private:
  // The residual that rounds off a unit step at phase 0 over one sample either side.
  static float PolyBlep(float t, float dt) {
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
      t = (t - 1.0f) / dt;
      return t * t + t + t + 1.0f;
    }
    return 0.0f;
  }

  SynthWave wave_;
  float sampleRate_;
  float increment_ = 0;
  float phase_ = 0;  // 0..1
  float width_ = 0.5f;
};

}  // namespace kelpa
