#include "content/audio/synth_reverb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace kelpa {
namespace {

// Delay lengths at 44100 Hz, mutually prime so the echoes do not pile up into a pitch.
constexpr std::array<int, 4> kLineLengths = {1433, 1601, 1867, 2053};
constexpr std::array<int, 2> kDiffuserLengths = {347, 113};
constexpr float kDiffuserGain = 0.62f;

// A delay on a power-of-two ring, read and written at one shared clock, so no line needs a branch.
struct Delay {
  std::vector<float> ring;
  size_t mask;
  size_t length;
  explicit Delay(size_t delay) : length(delay < 1 ? 1 : delay) {
    size_t size = 1;
    while (size <= length) size <<= 1;
    ring.assign(size, 0.0f);
    mask = size - 1;
  }
};

size_t Scaled(int length44k, float sampleRate) {
  return static_cast<size_t>(std::lround(length44k * sampleRate / 44100.0f));
}

}  // namespace

SynthReverb::SynthReverb(float sampleRate, float decaySeconds, float dampingHz)
    : sampleRate_(sampleRate), decaySeconds_(decaySeconds), dampingHz_(dampingHz) {}

void SynthReverb::AddLooped(const std::vector<float>& send, std::vector<float>& left,
                            std::vector<float>& right) const {
  const size_t frames = send.size();
  if (frames == 0 || left.size() < frames || right.size() < frames) return;

  // A room's tail holds little above 5 kHz, so an even loop is reverberated at half the rate,
  // which halves the cost, and interpolated back.
  const bool half = frames % 2 == 0;
  const float rate = half ? 0.5f * sampleRate_ : sampleRate_;
  const size_t loop = half ? frames / 2 : frames;
  std::vector<float> input(loop);
  for (size_t m = 0; m < loop; ++m) input[m] = half ? 0.5f * (send[2 * m] + send[2 * m + 1]) : send[m];

  std::array<Delay, 4> lines = {Delay(Scaled(kLineLengths[0], rate)), Delay(Scaled(kLineLengths[1], rate)),
                                Delay(Scaled(kLineLengths[2], rate)), Delay(Scaled(kLineLengths[3], rate))};
  Delay diffuseA(Scaled(kDiffuserLengths[0], rate)), diffuseB(Scaled(kDiffuserLengths[1], rate));
  std::array<float, 4> gains{};
  for (size_t i = 0; i < 4; ++i) {
    const float seconds = static_cast<float>(lines[i].length) / rate;
    gains[i] = std::pow(10.0f, -3.0f * seconds / decaySeconds_);
  }
  // Damping: each pass through a line blends in the sample before by `damp`, a two-tap low-pass
  // that is 3 dB down at dampingHz (at most a quarter of the rate) and, having no feedback of its
  // own, adds no chain from sample to sample.
  const float omega = 2.0f * static_cast<float>(M_PI) * std::min(dampingHz_, 0.25f * rate) / rate;
  const float product = std::min(0.25f, 0.25f / (1.0f - std::cos(omega)));
  const float damp = 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * product));
  std::vector<float> wetLeft(loop, 0.0f), wetRight(loop, 0.0f);

  // Rings and their lengths as plain locals keep the loop in registers.
  float* r0 = lines[0].ring.data();
  float* r1 = lines[1].ring.data();
  float* r2 = lines[2].ring.data();
  float* r3 = lines[3].ring.data();
  float* ra = diffuseA.ring.data();
  float* rb = diffuseB.ring.data();
  const size_t m0 = lines[0].mask, m1 = lines[1].mask, m2 = lines[2].mask, m3 = lines[3].mask;
  const size_t ma = diffuseA.mask, mb = diffuseB.mask;
  const size_t l0 = lines[0].length, l1 = lines[1].length, l2 = lines[2].length, l3 = lines[3].length;
  const size_t la = diffuseA.length, lb = diffuseB.length;
  auto tap = [damp](const float* ring, size_t mask, size_t at) {
    const float now = ring[at & mask], before = ring[(at - 1) & mask];
    return now + damp * (before - now);
  };

  // The tail is rendered until it has fallen by 60 dB, then folded onto the loop's start.
  const size_t total = loop + static_cast<size_t>(decaySeconds_ * rate);
  size_t at = 0;
  for (size_t n = 0; n < total; ++n) {
    float x = n < loop ? input[n] : 0.0f;
    float delayed = ra[(n - la) & ma];
    float v = x + kDiffuserGain * delayed;
    ra[n & ma] = v;
    x = delayed - kDiffuserGain * v;
    delayed = rb[(n - lb) & mb];
    v = x + kDiffuserGain * delayed;
    rb[n & mb] = v;
    x = delayed - kDiffuserGain * v;

    const float o0 = tap(r0, m0, n - l0) * gains[0], o1 = tap(r1, m1, n - l1) * gains[1];
    const float o2 = tap(r2, m2, n - l2) * gains[2], o3 = tap(r3, m3, n - l3) * gains[3];
    // The 4x4 Hadamard mix is orthogonal, so the network loses energy only through the gains above.
    const float s0 = o0 + o1, d0 = o0 - o1, s1 = o2 + o3, d1 = o2 - o3;
    r0[n & m0] = 0.5f * (s0 + s1) + x;
    r1[n & m1] = 0.5f * (d0 + d1) + x;
    r2[n & m2] = 0.5f * (s0 - s1);
    r3[n & m3] = 0.5f * (d0 - d1);
    wetLeft[at] += o0 + 0.6f * o2;
    wetRight[at] += o1 + 0.6f * o3;
    if (++at == loop) at = 0;
  }

  for (size_t m = 0; m < loop; ++m) {
    if (!half) {
      left[m] += wetLeft[m];
      right[m] += wetRight[m];
      continue;
    }
    const size_t next = m + 1 == loop ? 0 : m + 1;  // the loop's end interpolates towards its start
    left[2 * m] += wetLeft[m];
    right[2 * m] += wetRight[m];
    left[2 * m + 1] += 0.5f * (wetLeft[m] + wetLeft[next]);
    right[2 * m + 1] += 0.5f * (wetRight[m] + wetRight[next]);
  }
}

}  // namespace kelpa
