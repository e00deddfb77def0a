#pragma once
// The opening demo's wave: the ride's wave point and segments with a recipe of its own, a clean
// hollow peel from the first joint to the last, always breaking towards +X, so the demo's ride,
// timed against it, looks the same every time. It leaves the spot of the run as it found it.

#include "wave/wave_builder.h"

namespace kelpa {

class OpeningWave : public ComponentT<OpeningWave, WaveBuilder> {
 public:
  void Awake() override;
  void BuildWave() override;
};

}  // namespace kelpa
