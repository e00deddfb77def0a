/*
 * Builds the sine table on first use, which also covers use during static initialisation.
 */
#include "content/audio/synth_oscillator.h"

#include <cmath>

namespace kelpa {

const SynthSineTable& MakeSynthSineTable() {
  static const SynthSineTable table = [] {
    SynthSineTable t{};
    // Fills one entry past the cycle because SynthSine reads i + 1 even at i = 4095.
    for (int i = 0; i <= kSynthSineSize; ++i) {
      t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2.0 * M_PI * i / kSynthSineSize));
    }
    return t;
  }();
  return table;
}

}  // namespace kelpa
