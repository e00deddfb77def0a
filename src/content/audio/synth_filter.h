#pragma once
// State-variable filter (trapezoidal, "zero-delay feedback" form): stays stable and in tune while
// its cutoff sweeps every sample, which the filter envelopes and the surf's swells rely on.
// Both calls are inline: they run per sample in every voice, and an out-of-line call would
// keep the filter's state in memory instead of registers.

#include <cmath>

namespace kelpa {

enum class SynthFilterMode { LowPass, BandPass, HighPass };

class SynthFilter {
 public:
  SynthFilter(SynthFilterMode mode, float sampleRate) : mode_(mode), sampleRate_(sampleRate) {}

  // Cutoff in Hz (kept below Nyquist), resonance q (0.707 is flat; higher rings).
  void SetCutoff(float hz, float q = 0.707f) {
    const float nyquistSafe = 0.45f * sampleRate_;
    const float clamped = hz < 10.0f ? 10.0f : (hz > nyquistSafe ? nyquistSafe : hz);
    const float g = std::tan(3.14159265f * clamped / sampleRate_);
    k_ = 1.0f / (q > 0.05f ? q : 0.05f);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }

  float Process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (mode_) {
      case SynthFilterMode::LowPass:
        return v2;
      case SynthFilterMode::BandPass:
        return v1;
      case SynthFilterMode::HighPass:
        return x - k_ * v1 - v2;
    }
    return v2;
  }

 private:
  SynthFilterMode mode_;
  float sampleRate_;
  float k_ = 1.414f;
  float a1_ = 1, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

}  // namespace kelpa
