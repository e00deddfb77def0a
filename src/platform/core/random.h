#pragma once
// One seeded generator for every random draw of the game, so a seed replays a run.
// Our own uniform mapping (not std::uniform_int_distribution) keeps draws identical
// across standard libraries.

#include <cstdint>

namespace kelpa {

class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t CurrentSeed();

  // The generator's whole state, so a later run can go on from exactly here (a ride replayed
  // from its start).
  struct State {
    uint64_t s[4];
    uint64_t seed;
  };
  static State GetState();
  static void SetState(const State& state);

  // Uniform integer from lo to hi, both included (R(0..7) is one of 0..7).
  static int Range(int lo, int hi);
  // Uniform integer in [lo, hi): the upper bound excluded. Returns lo when hi <= lo.
  static int RangeExclusive(int lo, int hi);
  // Uniform float in [lo, hi].
  static float Range(float lo, float hi);
  // Uniform float in [0, 1).
  static float Value();

 private:
  static uint64_t Next();
};

}  // namespace kelpa
