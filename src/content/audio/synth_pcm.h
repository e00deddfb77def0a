#pragma once
// Float samples (-1..1) to 16-bit PCM, rounded, with anything beyond full scale clamped.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelpa {

// Eight samples at a time, in plain steps the compiler turns into vector code at -O2: this runs
// over every sample of the music. Offsetting by 32768.5 makes the truncating cast round half up;
// the float clamp keeps the cast defined, the integer one keeps it inside 16 bits.
inline void SynthPcm8(const float* in, int32_t* out) {
  float x[8];
  for (size_t j = 0; j < 8; ++j) x[j] = in[j] < 2.0f ? in[j] : 2.0f;
  for (size_t j = 0; j < 8; ++j) x[j] = x[j] > -2.0f ? x[j] : -2.0f;
  for (size_t j = 0; j < 8; ++j) out[j] = static_cast<int32_t>(x[j] * 32767.0f + 32768.5f);
  for (size_t j = 0; j < 8; ++j) out[j] = std::min(std::max(out[j], 1), 65535) - 32768;
}

std::vector<int16_t> SynthToPcm(const std::vector<float>& samples);

// Two planar channels of `frames` samples each, interleaved L/R. Each block of eight samples of
// a channel first goes through shape(float* block) (a gain, a limiter): one pass over the mix.
template <class Shape>
std::vector<int16_t> SynthInterleavePcm(const float* left, const float* right, size_t frames, Shape shape) {
  std::vector<int16_t> pcm(frames * 2);
  float l[8], r[8];
  int32_t lp[8], rp[8];
  for (size_t k = 0; k < frames; k += 8) {
    const size_t n = std::min<size_t>(8, frames - k);
    if (n == 8) {
      std::copy_n(left + k, 8, l);
      std::copy_n(right + k, 8, r);
    } else {
      std::fill_n(l, 8, 0.0f);
      std::fill_n(r, 8, 0.0f);
      std::copy_n(left + k, n, l);
      std::copy_n(right + k, n, r);
    }
    shape(l);
    shape(r);
    SynthPcm8(l, lp);
    SynthPcm8(r, rp);
    for (size_t j = 0; j < n; ++j) {
      pcm[2 * (k + j)] = static_cast<int16_t>(lp[j]);
      pcm[2 * (k + j) + 1] = static_cast<int16_t>(rp[j]);
    }
  }
  return pcm;
}

}  // namespace kelpa
