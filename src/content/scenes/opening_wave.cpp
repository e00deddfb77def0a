#include "content/scenes/opening_wave.h"

#include "frame/global.h"

namespace kelpa {

void OpeningWave::Awake() {
  // The wave point takes its spot into the run's state; the demo is no spot of the run.
  const int runSpot = Global::spotNo;
  WavePoint::Awake();
  Global::spotNo = runSpot;
  // Towards +X in mirror mode too: the demo's ride is timed for that side.
  directionLeft = Global::mirror;
  quantity = directionLeft ? quantityLeft : quantityRight;
}

void OpeningWave::BuildWave() {
  for (int n = 0; n < 3; ++n) StartJoint(Rate(0));
  SetNormalBreak(JointCount() - 3, WAVETYPE_HOLLOW);
}

}  // namespace kelpa
