/*
 * Holds one shared generator state and maps its raw 64-bit output to integers and floats. Each
 * draw advances that state through Next, so the number and order of draws matter as much as the
 * seed for a replay.
 */
#include "platform/core/random.h"

namespace kelpa {
namespace {

// xoshiro256** seeded through splitmix64: fast, well distributed, fully specified.
using State = Random::State;

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

State& St() {
  static State st = [] {
    State s{};
    uint64_t x = 1;
    // SplitMix moves x on at each call, so the four words differ even for seed 0; an all-zero
    // state would never leave zero.
    for (auto& v : s.s) v = SplitMix(x);
    s.seed = 1;
    return s;
  }();
  return st;
}

uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::Seed(uint64_t seed) {
  State& st = St();
  uint64_t x = seed;
  for (auto& v : st.s) v = SplitMix(x);
  st.seed = seed;
}

uint64_t Random::CurrentSeed() {
  return St().seed;
}

Random::State Random::GetState() {
  return St();
}

void Random::SetState(const State& state) {
  St() = state;
}

uint64_t Random::Next() {
  auto& s = St().s;
  const uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::RangeExclusive(int lo, int hi) {
  // An empty range takes no draw and leaves the sequence where it was.
  if (hi <= lo) return lo;
  // Widened first, because the span of two ints can exceed int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Rejection sampling removes the modulo bias.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do {
    r = Next();
  } while (r >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

int Random::Range(int lo, int hi) {
  if (hi < lo) return lo;
  return RangeExclusive(lo, hi + 1);
}

float Random::Value() {
  // The top 24 bits fit a float exactly; the largest result is 16777215/16777216.
  return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

float Random::Range(float lo, float hi) {
  const double u = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1]
  return static_cast<float>(lo + (hi - lo) * u);
}

}  // namespace kelpa
