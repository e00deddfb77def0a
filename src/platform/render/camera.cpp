/*
 * Searches afresh on each call, by tagged object and then by component, so switching a camera off
 * takes effect at once.
 */
#include "platform/render/camera.h"

#include "platform/core/game_object.h"

namespace kelpa {

Camera* Camera::main() {
  for (GameObject* o : GameObject::FindGameObjectsWithTag("MainCamera")) {
    for (const auto& c : o->Components()) {
      auto* cam = dynamic_cast<Camera*>(c.get());
      if (cam && cam->IsActiveAndEnabled()) return cam;
    }
  }
  return nullptr;
}

}  // namespace kelpa
