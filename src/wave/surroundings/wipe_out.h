#pragma once
// The wipe-out sphere: its collider shrinks by 0.6 units a second, each fixed step, and switches
// off below a radius of 0.15.

#include "platform/core/component.h"

namespace kelpa {

class SphereCollider;

class WipeOut : public ComponentT<WipeOut> {
 public:
  static constexpr float kShrinkPerSecond = 0.6f;
  static constexpr float kOffBelowRadius = 0.15f;

  SphereCollider* sc = nullptr;  // the object's own sphere

  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace kelpa
