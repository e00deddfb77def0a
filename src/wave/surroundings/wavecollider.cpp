/*
 * Looks both components up again in every late update, so either may come or go while running; if
 * one is absent, the collision mesh stays as it was.
 */
#include "wave/surroundings/wavecollider.h"

#include "platform/core/game_object.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/render_components.h"

namespace kelpa {

void wavecollider::LateUpdate() {
  auto* collider = gameObject()->GetComponent<MeshCollider>();
  auto* skin = gameObject()->GetComponent<SkinnedMeshRenderer>();
  if (!collider || !skin) return;
  collider->SetMesh(nullptr);
  collider->SetMesh(skin->sharedMesh());
}

}  // namespace kelpa
