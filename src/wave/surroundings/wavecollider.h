#pragma once
// A collider that follows a skinned mesh: after all per-frame updates the object's collision mesh
// is cleared and assigned the skinned mesh's shared mesh again, so it is rebuilt every frame.

#include "platform/core/component.h"

namespace kelpa {

class wavecollider : public ComponentT<wavecollider> {
 public:
  void LateUpdate() override;
};

}  // namespace kelpa
