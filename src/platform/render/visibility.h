#pragma once
// Which renderers some camera sees, decided on the CPU from the cameras' view volumes and the
// renderers' world boxes. Headless and windowed runs share it, so what a segment "sees" (and
// therefore the ride) is the same with and without a display.

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace kelpa {

class Camera;

class VisibilitySystem : public EngineSystem {
 public:
  // Updates RenderComponent::isVisible of every renderer (before the renderer draws).
  void Render() override { UpdateVisibility(); }
  static void UpdateVisibility();
  // Whether a world box lies at least partly inside the camera's view volume.
  static bool InView(const Camera& cam, const Bounds& box, float aspect);
};

}  // namespace kelpa
