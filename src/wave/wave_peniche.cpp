/*
 * Picks a wave variant, hands its limits to the surfer and fills the joints with a recipe drawn
 * for that variant. SelectWave runs first, from Awake, and its waveObjectNo later steers both the
 * camera choice in SpawnWave and the recipe in BuildWave. During the ride a joint past half a
 * stage releases its scheduled neighbours early.
 */
#include <algorithm>
#include <string>

#include "frame/global.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "wave/wave_set_layout.h"
#include "wave/wave_sets.h"

namespace kelpa {

void WavePeniche::SelectWave(GameObject*& rWave) {
  if (Global::GameMode == Global::GAMEMODE_TOUR) {
    const int round = std::clamp(Global::roundNo, 0, 3);
    waveObjectNo = compWaveArray[round][Random::Range(0, 7)];
  } else {
    waveObjectNo = Random::Range(0, 3);
  }
  const auto v = static_cast<size_t>(waveObjectNo);
  if (pf && v < waveHeights.size() && v < tubeLimits.size() && v < pulloutLimits.size()) {
    pf->waveHeightMax = waveHeights[v][0];
    pf->waveHeightMin = waveHeights[v][1];
    pf->tubeLimitMax = tubeLimits[v][0];
    pf->tubeLimitMin = tubeLimits[v][1];
    pf->pullOutZ = pulloutLimits[v];
  }
  wave_sets::TakeVariant(*this, waveObjectNo, rWave);
}

void WavePeniche::SpawnWave() {
  wave_sets::LayUnevenSegments(*this,
                               {.normalFirstEight = true, .keepTemplateZ = true, .spray = bottomHitParticle});
  // The Peniche camera frames the whole wave by this length.
  waveLength = TemplateWidth() * static_cast<float>(waveMoveList.size());
  if (cam && waveObjectNo <= 1) cam->camMode = WaveCameraLink::FRONT;
}

int WavePeniche::GetWaveNo(float x) {
  return wave_sets::LookUp(uniformWaveList, x, waveHalfWidth);
}

// With waveHeightMin 1 and waveHeightMax 2.5 the push reaches up to 1.5; with a maximum of 2 it
// stops at 1.
void WavePeniche::AddWaveForce() {
  if (!pf) return;
  const float y = pf->surferPos.y;
  const float low = pf->waveHeightMin;
  // A tall face keeps pushing a little higher up.
  if (y < low || (pf->waveHeightMax - low > 1 && y < low + 0.5f)) WavePoint::AddWaveForce();
}

void WavePeniche::MyFixedUpdate() {
  // Passing false lets joints 0..4 start at the speed their recipe gives, 120 to 200; the default
  // step would hold them at 70 down to 50.
  StepJoints(false);
}

void WavePeniche::StartNeighbours(int k, float progress) {
  const int last = JointCount() - 1;
  // Both ends are left out so that k - 1 and k + 1 exist. Only positive countdowns are cut: a
  // waiting -1 is left to the base rule and its nextThreshold. A released k + 1 can move in the
  // same pass, k - 1 only on the next working step.
  if (k > 0 && k < last && progress > 50) {
    for (int n : {k - 1, k + 1}) {
      WaveJoint& neighbour = waveJointArray[static_cast<size_t>(n)];
      if (neighbour.delay > 0) neighbour.delay = 0;
    }
  }
  WaveBuilder::StartNeighbours(k, progress);
}

void WavePeniche::BuildWave() {
  switch (waveObjectNo) {
    case 0:
      BuildSmall();
      break;
    case 1:
      if (Random::Range(0, 1) == 0) {
        BuildSmall();
      } else {
        BuildMedium();
      }
      break;
    default:
      if (Random::Range(0, 1) == 1) {
        BuildBig();
      } else {
        BuildMedium();
      }
      break;
  }
}

// Resets each record it lays, so peaks have to be set afterwards. With breakMode 0, joint 20 gets
// a countdown of 2.72 while joint 61 gets -1 and waits. Positions past the array are skipped but
// still advance i, so a following length of JointCount() - i turns negative and lays nothing.
void WavePeniche::SetNormalBreak(int length, int mode, int breakMode) {
  Log::Info("endpos=" + std::to_string(i + length));
  for (int n = 0; n < length; ++n, ++i) {
    WaveJoint* joint = JointAt(i);
    if (!joint) continue;
    *joint = WaveJoint{};
    // Scheduled joints go one after another along the first 60, ahead of any neighbour.
    joint->delay =
        (breakMode == 0 && i <= 60) ? 0.01f * static_cast<float>(i) + 0.126f * static_cast<float>(i) : -1.0f;
    joint->move = true;
    joint->mode = mode;
    joint->speed = Rate(mode * 5);
  }
}

void WavePeniche::SetPeak(int peakPos, int peakHalfWidth, float delayOffset, int endMode, int baseMode) {
  // The end of the wave is left to the dead line.
  if (peakPos > JointCount() - 15) return;
  SetPeakB(peakPos, peakHalfWidth, delayOffset, endMode, baseMode);
}

void WavePeniche::BuildBig() {
  if (directionLeft) {
    Log::Info("build big left");
    StartJoints(0, 11, 0.05f, WAVETYPE_HOLLOW, 160);
  } else {
    Log::Info("build big right");
    StartJoints(0, 9, 0.05f, WAVETYPE_HOLLOW, 200);
  }
  SetNormalBreak(JointCount() - i, WAVETYPE_HOLLOW, 0);
}

void WavePeniche::BuildMedium() {
  Log::Info("BuildMedium");
  StartJoints(0, 15, 0.05f, WAVETYPE_HOLLOW, 160);
  const int length = 10 * Random::Range(1, 2);
  // Both runs share mode and schedule, so the split only places the peaks: a length of 10 puts
  // them at 31 and 46.
  SetNormalBreak(length, WAVETYPE_HOLLOW, 0);
  SetNormalBreak(JointCount() - i, WAVETYPE_HOLLOW, 0);
  SetPeak(length + 21, 3, 5);
  SetPeak(length + 36, 3, 5);

  if (directionLeft && Random::Range(0, 1) == 0) {
    const int a = Random::Range(-3, 6);
    const int b = Random::Range(-4, 3);
    const int c = Random::Range(-3, 2);
    if (Random::Range(0, 1) == 0) SetPeak(10 + a, 4 + b, static_cast<float>(8 - c));
    if (Random::Range(0, 1) == 1) SetPeak(24, 1, 4);
    const int pos = 50 + Random::Range(-5, 4);
    const int width = 3 + Random::Range(-2, 1);
    const int offset = 4 + Random::Range(-2, 1);
    SetPeak(pos, width, static_cast<float>(offset));
  }
}

void WavePeniche::BuildSmall() {
  Log::Info("BuildSmalls");
  if (!(waveObjectNo == 1 && Random::Range(0, 2) == 0)) {
    StartJoints(0, 9, 0.06f, WAVETYPE_HOLLOW, 120);
    // A length of 50 makes joints 10..59 mellow and the rest hollow, so the peaks at 63 and 90 are
    // centred in the hollow part.
    const int length = 25 * Random::Range(2, 3);
    SetNormalBreak(length, WAVETYPE_MELLOW, 1);
    SetNormalBreak(JointCount() - i, WAVETYPE_HOLLOW, 1);
    SetPeak(length + 13, 3, 5);
    SetPeak(length + 40, 3, 10);
  } else {
    StartJoints(0, 15, 0.05f, WAVETYPE_MELLOW, 120);
    const int length = 10 * Random::Range(3, 4);
    SetNormalBreak(length, WAVETYPE_MELLOW, 1);
    SetNormalBreak(JointCount() - i, WAVETYPE_HOLLOW, 1);
    SetPeak(length + 26, 3, 5);
    SetPeak(length + 66, 3, 20);
  }
}

}  // namespace kelpa
