/*
 * Converts a whole clip to 16-bit PCM by feeding SynthPcm8 blocks of eight samples.
 */
#include "content/audio/synth_pcm.h"

namespace kelpa {

std::vector<int16_t> SynthToPcm(const std::vector<float>& samples) {
  const size_t n = samples.size();
  std::vector<int16_t> pcm(n);
  int32_t v[8];
  for (size_t k = 0; k < n; k += 8) {
    // SynthPcm8 reads eight values, so a short tail, such as 4 of 12 samples, is zero-padded and
    // just count results are stored.
    float block[8] = {};
    const size_t count = std::min<size_t>(8, n - k);
    std::copy(samples.begin() + static_cast<long>(k), samples.begin() + static_cast<long>(k + count), block);
    SynthPcm8(block, v);
    for (size_t j = 0; j < count; ++j) pcm[k + j] = static_cast<int16_t>(v[j]);
  }
  return pcm;
}

}  // namespace kelpa
