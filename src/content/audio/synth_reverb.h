#pragma once
// A small stereo room: two input diffusers into a four-line feedback delay network with damping
// in the loop. It runs over a looped send bus and folds the tail that rings past the end back onto
// the start, so a looping clip holds the reverb's steady state and its seam does not click.

#include <vector>

namespace kelpa {

class SynthReverb {
 public:
  // decaySeconds: time to fall by 60 dB; dampingHz: the loop's low-pass (lower is a darker room).
  SynthReverb(float sampleRate, float decaySeconds, float dampingHz);

  // send: mono, one loop; left and right: the same number of frames, added to.
  void AddLooped(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right) const;

 private:
  float sampleRate_;
  float decaySeconds_;
  float dampingHz_;
};

}  // namespace kelpa
