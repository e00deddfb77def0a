/*
 * Lays a wave that is hollow along its whole length and adds one or two variant B peaks, with
 * counts and positions that depend on the direction. Segments are uneven, so lookups go through
 * uniformWaveList instead of dividing by a width.
 */
#include "frame/global.h"
#include "platform/core/random.h"
#include "wave/wave_set_layout.h"
#include "wave/wave_sets.h"

namespace kelpa {

void WaveNewPipeline::SpawnWave() {
  wave_sets::LayUnevenSegments(*this, {});
}

int WaveNewPipeline::GetWaveNo(float x) {
  return wave_sets::LookUp(uniformWaveList, x, waveHalfWidth);
}

void WaveNewPipeline::AddWaveForce() {
  if (PushAllowed(0.7f)) WavePoint::AddWaveForce();
}

void WaveNewPipeline::BuildWave() {
  // StepJoints loads waveSpeed[1] when a hollow joint ends stage 1, so this draw varies the rate
  // of stage 2. It adds to the stored rate, so a second call would raise it again.
  if (waveSpeed.size() > 1) waveSpeed[1] += static_cast<float>(Random::Range(0, 10));
  if (directionLeft) {
    for (int n = 0; n < 6; ++n) StartJoint(100);
    SetNormalBreak(JointCount() - i, WAVETYPE_HOLLOW);
    // Width and position are drawn but unused, which keeps the single-kind Pipeline's draws.
    Random::Range(-2, 1);
    Random::Range(-1, 0);
    const int o = Random::Range(-1, 0);
    SetPeakB(26, 6, 20 + 0.5f * static_cast<float>(o), -1, -1);
    // A second section gets rarer round by round.
    if (Random::Range(0, 4) > Global::roundNo) {
      const int f = Random::Range(-1, 0);
      SetPeakB(35, 8, 26 + 0.3f * static_cast<float>(f), -1, -1);
    }
    return;
  }
  for (int n = 0; n < 8; ++n) StartJoint(Rate(0));
  SetNormalBreak(JointCount() - i, WAVETYPE_HOLLOW);
  const int pos = 18 + Random::Range(-1, 0);
  const int o = Random::Range(-1, 0);
  SetPeakB(pos, 12, 10 + 0.5f * static_cast<float>(o), -1, -1);
}

}  // namespace kelpa
