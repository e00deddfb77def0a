#pragma once
// Turns a score into one seamless stereo loop. Each voice and pitch is rendered once and mixed in
// wherever it plays; notes and the reverb's tail that ring past the end continue at the start, so
// the last sample leads into the first as if the loop had always been playing.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "content/audio/synth_score.h"

namespace kelpa {

class SynthSequencer {
 public:
  explicit SynthSequencer(float sampleRate) : sampleRate_(sampleRate) {}

  // Interleaved L/R 16-bit PCM, an even number of frames (the reverb runs at half rate), brought
  // to targetRms (of full scale) with any peak above 0.6 rounded off so none reaches 0.95. The
  // levelling works sample by sample, without memory, so it keeps the loop seamless. Drum hits
  // and the mixing buses are kept for the next score: every track plays the same kit.
  std::vector<int16_t> RenderLoop(const SynthScore& score, float targetRms);

 private:
  void Mix(const SynthScore& score, size_t frames);
  float LevelGain(size_t frames, float targetRms) const;
  const std::vector<float>& Drum(SynthVoice voice);

  float sampleRate_;
  std::map<SynthVoice, std::vector<float>> drums_;
  std::vector<float> left_, right_, send_;
};

}  // namespace kelpa
