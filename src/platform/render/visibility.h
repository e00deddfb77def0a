#pragma once
// Which renderers some camera sees, decided on the CPU from the cameras' view volumes and the
// renderers' world boxes. Headless and windowed runs share it, so what a segment "sees" (and
// therefore the ride) is the same with and without a display.
//
// Renderers put themselves on their engine's list when they are made and take themselves off
// when they are freed, so a pass never looks through the other components. Cameras cannot do
// that; the system finds them again only when an object or component came or went.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace kelpa {

class Camera;
class RenderComponent;

class VisibilitySystem : public EngineSystem {
 public:
  // Updates RenderComponent::isVisible of every renderer (before the renderer draws).
  void Render() override { UpdateVisibility(); }
  void OnObjectDestroyed(GameObject* obj) override;
  // Every renderer of the running engine: seen when active, enabled and in some camera's view.
  void UpdateVisibility();
  // Whether a world box lies at least partly inside the camera's view volume.
  static bool InView(const Camera& cam, const Bounds& box, float aspect);

 private:
  friend class RenderComponent;
  struct Renderers;

  // A new renderer joins the list of the running engine; a freed one leaves it.
  static void Join(RenderComponent* r);
  static void Leave(RenderComponent* r);
  // The engine's list; made when asked to and there is none.
  static std::shared_ptr<Renderers> RenderersOf(Engine* e, bool make);

  void FindCameras(Engine* e);

  std::vector<const Camera*> cameras_;  // every camera on a live object, as of the last search
  Engine* camerasEngine_ = nullptr;
  uint64_t camerasVersion_ = 0;  // the engine's StructureVersion at that search
};

}  // namespace kelpa
