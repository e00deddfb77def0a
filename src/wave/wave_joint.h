#pragma once

namespace kelpa {

// One profile joint between two neighbouring wave segments; its stage progress drives the blend
// shapes of both. Plain record owned by the wave point's joint array.
struct WaveJoint {
  int index = 0;             // current stage 0..4; 5 when finished
  float value = 0;           // progress of the current stage, 0..100
  float delay = -1;          // countdown before moving; exactly -1: waits for a neighbour
  float speed = 0;           // progress rate of the current stage, units per second
  bool move = false;         // takes part in the step
  int mode = 0;              // WAVETYPE_HOLLOW or WAVETYPE_MELLOW
  float totalValue = 0;      // the breaking state code
  bool linked = false;       // has started its neighbours
  float nextThreshold = 50;  // progress at which it starts its neighbours
};

}  // namespace kelpa
