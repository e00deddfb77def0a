#pragma once
// The operations every spot's recipe is made of: starting joints, runs of waiting joints, and
// peaks that start on timers of their own. Spot classes derive from it and write BuildWave.

#include "wave/wave_point.h"

namespace kelpa {

class WaveBuilder : public WavePoint {
 public:
  int i = 0;  // position of the next joint to fill

 protected:
  // A joint at `i` that starts at the first step (delay 0), hollow, at `speed`; advances i.
  void StartJoint(float speed);
  // Joints k = a..b (positions) moving with countdown countdownPerJoint * k (k the joint's own
  // position), the mode and rate given; i moves past b when it was not already (spot wave sets).
  void StartJoints(int a, int b, float countdownPerJoint, int mode, float speed);
  // `length` joints from i on that wait for a neighbour, with the mode and waveSpeed[mode*5].
  void SetNormalBreak(int length, int mode);
  // Peak, variant A: the peak joint's delay D = pos - offset, its neighbours D + 0.5.
  void SetPeakA(int peakPos, int peakHalfWidth, float delayOffset, int endMode, int baseMode);
  // Peak, variant B (Pipeline, Peniche): five joints around the peak and lowered thresholds.
  void SetPeakB(int peakPos, int peakHalfWidth, float delayOffset, int endMode, int baseMode);
  // The mode arguments of both peak variants.
  void ApplyPeakModes(int peakPos, int peakHalfWidth, int endMode, int baseMode);
  // Joint at position p, or nullptr outside the array (recipes can name positions near the end).
  WaveJoint* JointAt(int p);
  int JointCount() const { return static_cast<int>(waveJointArray.size()); }
  // waveSpeed[index], 0 when the scene gave fewer rates.
  float Rate(int index) const;
  // The push rules: the surfer's height below its waveHeightMin plus the spot's margin.
  bool PushAllowed(float margin) const;
};

// Spot classes (one kind of wave each). BuildWave: the spot's recipe, once from Start.
// AddWaveForce: pushes only while the surfer is below waveHeightMin plus the spot's margin.
class WaveSnapper : public ComponentT<WaveSnapper, WaveBuilder> {
 public:
  void BuildWave() override;
  void AddWaveForce() override;
};
class WaveTeahupoo : public ComponentT<WaveTeahupoo, WaveBuilder> {
 public:
  void BuildWave() override;
  void AddWaveForce() override;
};
class WaveJbay : public ComponentT<WaveJbay, WaveBuilder> {
 public:
  void BuildWave() override;
  void AddWaveForce() override;
};
class WaveTrestles : public ComponentT<WaveTrestles, WaveBuilder> {
 public:
  void BuildWave() override;
  void AddWaveForce() override;
};
class WavePipeline : public ComponentT<WavePipeline, WaveBuilder> {
 public:
  void BuildWave() override;
  void AddWaveForce() override;
};

}  // namespace kelpa
