#pragma once
// Attack-decay-sustain-release amplitude envelope, advanced one sample at a time. The attack is a
// straight ramp (no click, no lag); decay and release are exponential, as struck and blown sounds fade.

namespace kelpa {

class SynthEnvelope {
 public:
  // attack in seconds; decay is the time constant (to 1/e of the way) towards sustain (0..1).
  SynthEnvelope(float attack, float decay, float sustain, float sampleRate);

  float Next() {
    switch (stage_) {
      case Stage::Attack:
        level_ += attackStep_;
        if (level_ >= 1.0f) {
          level_ = 1.0f;
          stage_ = Stage::Decay;
        }
        break;
      case Stage::Decay:
        level_ = sustain_ + (level_ - sustain_) * decayCoef_;
        break;
      case Stage::Release:
        level_ *= releaseCoef_;
        break;
    }
    return level_;
  }
  // From now on fade to 0 with this time constant.
  void NoteOff(float release);
  float Level() const { return level_; }

 private:
  float sampleRate_;
  float attackStep_;
  float decayCoef_;
  float sustain_;
  float releaseCoef_ = 0;
  float level_ = 0;
  enum class Stage { Attack, Decay, Release } stage_ = Stage::Attack;
};

// Multiplier per sample that fades by 1/e over timeConstant seconds.
float SynthDecayCoef(float timeConstant, float sampleRate);

// A bare exponential fall from 1, the shape of every struck partial and drum skin.
struct SynthDecay {
  SynthDecay(float timeConstant, float sampleRate) : coef(SynthDecayCoef(timeConstant, sampleRate)) {}
  float Next() {
    const float v = value;
    value *= coef;
    return v;
  }
  float coef;
  float value = 1.0f;
};

}  // namespace kelpa
