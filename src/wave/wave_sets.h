#pragma once
// The spots whose wave comes in several kinds or with segments of unequal width: each picks its
// variant at creation (handing the surfer that variant's limits), lays out its own segments at
// scene start and fills the joints with recipes of its own.

#include <array>
#include <vector>

#include "wave/wave_builder.h"

namespace kelpa {

// Peniche: four variants by round (tour) or at random, unequal widths after the first eight
// segments, a lip spray on every segment, and a joint step of its own.
class WavePeniche : public ComponentT<WavePeniche, WaveBuilder> {
 public:
  int waveObjectNo = 0;  // chosen variant, index into waves
  // Per variant: {waveHeightMax, waveHeightMin}, {tubeLimitMax, tubeLimitMin}, pullOutZ.
  std::vector<std::array<float, 2>> waveHeights = {
      {2.36f, 1.69f}, {2.79f, 2.04f}, {4.09f, 2.84f}, {4.71f, 3.24f}};
  std::vector<std::array<float, 2>> tubeLimits = {
      {0.74f, -0.1f}, {1.21f, -0.15f}, {1.5f, -0.15f}, {1.381f, -0.15f}};
  std::vector<float> pulloutLimits = {-4.5f, -6.7f, -8.0f, -7.0f};
  // Variants offered in the tour, row = round.
  int compWaveArray[4][8] = {
      {1, 0, 1, 2, 1, 0, 1, 1}, {2, 1, 1, 2, 1, 1, 2, 0}, {1, 2, 2, 3, 2, 2, 3, 1}, {3, 3, 3, 2, 2, 1, 0, 1}};
  GameObject* bottomHitParticle = nullptr;  // scene: spray copied onto every segment

  // The joint step with every joint at its own rate, the first five included.
  void MyFixedUpdate() override;
  void AddWaveForce() override;
  void SelectWave(GameObject*& rWave) override;
  void BuildWave() override;
  void SpawnWave() override;
  int GetWaveNo(float x) override;

  void BuildBig();
  void BuildMedium();
  void BuildSmall();

 protected:
  // With breakMode 0 the joints up to position 60 are scheduled to go one after another; with
  // breakMode 1 they all wait for a neighbour.
  void SetNormalBreak(int length, int mode, int breakMode);
  // Variant B peak, skipped when it would sit within the last 15 joints.
  void SetPeak(int peakPos, int peakHalfWidth, float delayOffset, int endMode = -1, int baseMode = -1);
  // Besides the usual start of neighbours, a joint past half way (neither the first nor the last)
  // starts its scheduled neighbours at once; waiting ones are left to the usual rule.
  void StartNeighbours(int k, float progress) override;
};

// Barra da Tijuca: three variants (the biggest rarer), unequal widths, and a break that starts
// under the surfer when it launches into an aerial.
class WaveTijuca : public ComponentT<WaveTijuca, WaveBuilder> {
 public:
  int waveObjectNo = 0;
  std::vector<std::array<float, 2>> waveHeights = {{2.14f, 1.68f}, {2.24f, 1.82f}, {2.58f, 2.14f}};

  void BeginBreak(float posX) override;
  void AddWaveForce() override;
  void SelectWave(GameObject*& rWave) override;
  void BuildWave() override;
  void SpawnWave() override;
  int GetWaveNo(float x) override;

  // Peaks are variant A, with fractional delay offsets.
  void BuildBig();
  void BuildSmalls();
};

// Teahupoo: a normal and a big variant (the big one rarer until the player has won here), the
// camera's tube marker per variant, wider segments in the middle of the big wave, and a clean
// peel from start to end.
class WaveTeahupooNew : public ComponentT<WaveTeahupooNew, WaveBuilder> {
 public:
  int waveObjectNo = 0;
  // At this spot column 1 is larger than column 0; the surfer gets them as they stand.
  std::vector<std::array<float, 2>> waveHeights = {{5.68f, 19.57f}, {11.9f, 22.2f}};
  std::vector<std::array<float, 2>> tubeLimits = {{1.21f, -0.15f}, {2.88f, -0.7f}};
  std::vector<float> pulloutLimits = {-12.52f, -18.8f};
  int compWaveArray[4][8] = {
      {0, 0, 0, 1, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 1, 0, 1}, {1, 0, 1, 1, 0, 0, 1, 0}, {0, 1, 1, 1, 0, 0, 1, 1}};
  std::vector<GameObject*> tubeCams;  // scene: tube-view marker of the camera, per variant
  // Each wave's rates are the spot's scaled by a draw from 1 - spread to 1.
  static constexpr float kPaceSpread = 0.05f;

  void AddWaveForce() override;
  void SelectWave(GameObject*& rWave) override;
  void BuildWave() override;
  void SpawnWave() override;
  int GetWaveNo(float x) override;
};

// Pipeline with unequal segment widths; breaking right it has one long peak.
class WaveNewPipeline : public ComponentT<WaveNewPipeline, WaveBuilder> {
 public:
  void AddWaveForce() override;
  void BuildWave() override;
  void SpawnWave() override;
  int GetWaveNo(float x) override;
};

}  // namespace kelpa
