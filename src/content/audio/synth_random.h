#pragma once
// The noise source and the composer's dice of the sound synthesiser. The game's seeded generator is
// left alone on purpose: the clips are made at start-up and must come out the same whatever --seed
// says, without shifting the game's own sequence of draws.

#include <cstdint>

namespace kelpa {

class SynthRandom {
 public:
  explicit SynthRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

  // splitmix64: tiny, fast and identical on every platform.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  float Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
  // Uniform in [-1, 1): white noise.
  float Bipolar() { return Unit() * 2.0f - 1.0f; }
  // Uniform integer from lo to hi, both included.
  int Range(int lo, int hi) {
    return hi <= lo ? lo : lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  bool Chance(float p) { return Unit() < p; }

 private:
  uint64_t state_;
};

}  // namespace kelpa
