#pragma once
// What the wave asks of the surfer it carries: where it is, the limits a wave set hands over,
// and the wave's push. The surfer class implements it; scenes without a surfer use a stand-in.

#include "platform/core/math.h"

namespace kelpa {

class WaveRider {
 public:
  virtual ~WaveRider() = default;
  // Called by the wave point's push rule when the wave may push the surfer this step.
  virtual void AddWaveForce() {}

  Vec3 surferPos{0, 0, 0};
  Vec3 surferVel{0, 0, 0};  // displacement per step
  bool landing = true;
  float offTheLipTime = 0;
  // Spot or variant values (scene data, or written by the wave sets at creation).
  float waveHeightMax = 2.5f;
  float waveHeightMin = 1.8f;
  float tubeLimitMax = 0.8f;
  float tubeLimitMin = -0.1f;
  float pullOutZ = -5.0f;
};

// What the wave sets write into the riding camera on "Main Camera".
class WaveCameraLink {
 public:
  virtual ~WaveCameraLink() = default;
  static constexpr int NORMAL = 0;
  static constexpr int FRONT = 1;
  int camMode = NORMAL;
  class GameObject* tubeCamPos = nullptr;  // tube-view marker (Teahupoo sets it per variant)
};

}  // namespace kelpa
