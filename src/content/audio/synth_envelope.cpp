/*
 * Precomputes the per-sample attack step and decay factors that the inline Next() applies, so it
 * needs no exp or division.
 */
#include "content/audio/synth_envelope.h"

#include <algorithm>
#include <cmath>

namespace kelpa {

float SynthDecayCoef(float timeConstant, float sampleRate) {
  // Drops to the target in one sample instead of dividing by zero.
  if (timeConstant <= 0.0f) return 0.0f;
  return std::exp(-1.0f / (timeConstant * sampleRate));
}

SynthEnvelope::SynthEnvelope(float attack, float decay, float sustain, float sampleRate)
    : sampleRate_(sampleRate),
      attackStep_(attack > 0.0f ? 1.0f / (attack * sampleRate) : 1.0f),
      decayCoef_(SynthDecayCoef(decay, sampleRate)),
      sustain_(std::clamp(sustain, 0.0f, 1.0f)) {}

// Release fades from whatever level the note has reached, so letting go mid-attack makes no jump.
void SynthEnvelope::NoteOff(float release) {
  stage_ = Stage::Release;
  releaseCoef_ = SynthDecayCoef(release, sampleRate_);
}

}  // namespace kelpa
