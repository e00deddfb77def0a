#pragma once
// The game's sound effects, made from noise, oscillators and filters: the heat horns, the surf's
// roar and its muffled twin (both seamless loops), the lip's hiss, the carve, three button sounds
// and the spray spat out of the tube.

#include <vector>

namespace kelpa {

constexpr int kEffectCount = 10;
constexpr int kEffectSampleRate = 44100;

struct EffectSound {
  int channels = 1;
  bool loops = false;          // meant to be played looped: its last sample leads into its first
  std::vector<float> samples;  // interleaved, -1..1
};

// number: the effect number, 0 start horn .. 9 spray.
EffectSound RenderEffect(int number);
// All of them by number; the surf is made once for both of its versions.
std::vector<EffectSound> RenderEffects();

}  // namespace kelpa
