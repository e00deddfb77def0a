#pragma once
// The recorded input of a run: the ride buttons as the input manager saw them at each fixed step,
// ride by ride (a ride is one load of a ride scene), written as a small text file.
//
//   kelpa-replay 1 seed 4711 scene Ocean1
//   ride 1503
//   0*40 4*12 5*1 15*1 1*20 0*310
//   ...
//   ride 872
//   ...
//   end 2375
//
// Line 1: the magic word, the format version, the seed of the run and the scene it was started in
// (the rest of the line, so it may hold blanks). Then, for each ride, "ride STEPS" followed by its
// steps as runs: "S*N" is N steps (N >= 1) in step state S, a hexadecimal bit set of BIT_* (0..3f),
// at most RUNS_PER_LINE runs a line. A ride's runs add up to its STEPS. "end TOTAL" (the sum of the
// rides' steps) closes the file, so a file cut short is refused. Lines end in "\n".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelpa {

class ReplayFile {
 public:
  static constexpr const char* MAGIC = "kelpa-replay";
  static constexpr int VERSION = 1;
  static constexpr int RUNS_PER_LINE = 16;
  // Largest file read back: hours of riding at a few bytes a step.
  static constexpr size_t MAX_FILE_BYTES = size_t{64} << 20;

  // Step state bits: the four held flags and A's click latch (a click since the last step can
  // keep the next press of A from counting, so it is part of what a step sees).
  static constexpr uint8_t BIT_A = 1;
  static constexpr uint8_t BIT_B = 2;
  static constexpr uint8_t BIT_LEFT = 4;
  static constexpr uint8_t BIT_RIGHT = 8;
  static constexpr uint8_t BIT_CLICK_A = 16;
  // A went down since the last step, perhaps up again already: a quick tap between two steps.
  static constexpr uint8_t BIT_PRESS_A = 32;
  static constexpr uint8_t ALL_BITS = 63;

  struct Run {
    uint8_t state = 0;
    uint32_t count = 0;
  };
  struct Ride {
    std::vector<Run> runs;
    int64_t steps = 0;
  };

  std::string scene;
  uint64_t seed = 0;
  std::vector<Ride> rides;

  // A new ride; the steps that follow belong to it.
  void BeginRide();
  // One more step of the last ride (a ride is begun when there is none).
  void AddStep(uint8_t state);
  int64_t TotalSteps() const;

  std::string Serialize() const;
  // Reads a whole file's text; on failure false with "replay PATH line N: what is wrong" in error.
  static bool Parse(std::string_view text, const std::string& path, ReplayFile* out, std::string* error);
};

}  // namespace kelpa
