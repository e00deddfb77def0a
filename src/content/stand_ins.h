#pragma once
// Scene roles whose real classes come with later work: they hold the fields the wave reads and
// writes, so a ride scene runs with its wave alone.

#include "platform/core/component.h"
#include "wave/wave_rider.h"

namespace kelpa {

// On "Player": the surfer's position and limits; it stays where the scene put it.
class RiderStandIn : public ComponentT<RiderStandIn>, public WaveRider {
 public:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
};

// On "Main Camera": what the wave sets write into the riding camera.
class CameraLinkStandIn : public ComponentT<CameraLinkStandIn>, public WaveCameraLink {
 public:
  void Start() override;
};

}  // namespace kelpa
