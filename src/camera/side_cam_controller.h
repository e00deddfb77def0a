#pragma once
// Keeps its object level with a target along X (3.8 units short of it), at its own height and
// depth. Every rendered frame, also while paused: it follows only what moves.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace kelpa {

class GameObject;

class SideCamController : public ComponentT<SideCamController> {
 public:
  GameObject* target = nullptr;  // scene
  Vec3 camPos{0};                // the object's position at scene start, X renewed every frame

  void Start() override;
  void Update() override;
};

}  // namespace kelpa
