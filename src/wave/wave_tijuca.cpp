/*
 * Picks one of the Tijuca wave's variants, lays out its segments at unequal widths and schedules
 * how its joints break. SelectWave has to run first, because the index it stores in waveObjectNo
 * decides the camera mode in SpawnWave and the recipe in BuildWave. SpawnWave also fills the cell
 * list through which GetWaveNo, and so BeginBreak, turns a position into a segment.
 */
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "wave/wave_set_layout.h"
#include "wave/wave_sets.h"

namespace kelpa {

void WaveTijuca::SelectWave(GameObject*& rWave) {
  const int last = static_cast<int>(waves.size()) - 1;
  if (last >= 0) {
    // Both ends are included. With three variants the biggest comes up 1/3 * 1/3, one time in
    // nine, the others four in nine each.
    waveObjectNo = Random::Range(0, last);
    // A second draw makes the biggest variant rarer.
    if (waveObjectNo == 2) waveObjectNo = Random::Range(0, last);
  }
  const auto v = static_cast<size_t>(waveObjectNo);
  if (pf && v < waveHeights.size()) {
    pf->waveHeightMax = waveHeights[v][0];
    pf->waveHeightMin = waveHeights[v][1];
  }
  wave_sets::TakeVariant(*this, waveObjectNo, rWave);
}

void WaveTijuca::SpawnWave() {
  wave_sets::LayUnevenSegments(*this, {});
  if (cam && waveObjectNo <= 1) cam->camMode = WaveCameraLink::FRONT;
}

int WaveTijuca::GetWaveNo(float x) {
  // The sign is dropped because a wave running left lies at negative x. At 2.2 half widths the
  // look-up reads entry 2, the first past the template's two.
  return wave_sets::LookUp(uniformWaveList, std::fabs(x), waveHalfWidth);
}

void WaveTijuca::AddWaveForce() {
  if (PushAllowed(0)) WavePoint::AddWaveForce();
}

// The wave breaks where the surfer took off, however far ahead of the break that is.
void WaveTijuca::BeginBreak(float posX) {
  const int k = GetWaveNo(posX);
  // Joints are one fewer than segments, so the last segment has none at k or k + 1.
  if (WaveJoint* joint = JointAt(k)) {
    joint->delay = 0;
    joint->move = true;
    joint->speed = 200;
  }
  if (WaveJoint* joint = JointAt(k + 1)) {
    joint->delay = 0;
    joint->move = true;
    joint->speed = 100;
  }
}

void WaveTijuca::BuildWave() {
  if (waveObjectNo == 2) {
    BuildBig();
  } else {
    BuildSmalls();
  }
}

void WaveTijuca::BuildBig() {
  StartJoints(0, 3, 0, WAVETYPE_MELLOW, 60);
  SetNormalBreak(40, WAVETYPE_MELLOW);
  SetNormalBreak(JointCount() - i, WAVETYPE_HOLLOW);

  // This peak lands at 7 to 16, the later two at 9 to 18 and 15 to 24, so they can overlap.
  int pos = 10 + Random::Range(-3, 6);
  int width = 4 + Random::Range(-4, 3);
  int offset = 8 - Random::Range(-3, 2);
  SetPeakA(pos, width, static_cast<float>(offset), -1, -1);
  for (int base : {14, 20}) {
    pos = base + Random::Range(-5, 4);
    width = 3 + Random::Range(-2, 1);
    offset = 4 + Random::Range(-2, 1);
    SetPeakA(pos, width, static_cast<float>(offset), -1, -1);
  }
}

void WaveTijuca::BuildSmalls() {
  for (int n = 0; n < 4; ++n) StartJoint(Rate(0));
  SetNormalBreak(JointCount() - i, WAVETYPE_MELLOW);

  if (directionLeft) {
    int b = Random::Range(-1, 1);
    int c = Random::Range(-2, 1);
    int d = Random::Range(-1, 1);
    SetPeakA(10 + b, 4 + c, static_cast<float>(8 - d), -1, -1);
    Log::Info("p1 pos=" + std::to_string(b) + " wid=" + std::to_string(c) + " ofs=" + std::to_string(d));
    // Draws of 3 and 4 pass, so two waves in five get a second peak.
    if (Random::Range(0, 4) > 2) {
      b = Random::Range(-2, 2);
      c = 1;
      d = Random::Range(-1, 1);
      SetPeakA(27 + d, 5, 20 + 0.5f * static_cast<float>(d), -1, -1);
    }
    Log::Info("p2 pos=" + std::to_string(b) + " wid=" + std::to_string(c) + " ofs=" + std::to_string(d));
    return;
  }

  int pos = 6 + Random::Range(-3, 6);
  int width = 4 + Random::Range(-4, 3);
  int offset = 6 - Random::Range(-3, 2);
  SetPeakA(pos, width, static_cast<float>(offset), -1, -1);
  for (int base : {14, 20}) {
    pos = base + Random::Range(-5, 4);
    width = 3 + Random::Range(-2, 1);
    offset = 4 + Random::Range(-2, 1);
    SetPeakA(pos, width, static_cast<float>(offset), -1, -1);
  }
}

}  // namespace kelpa
