#include "content/stand_ins.h"

#include "platform/core/game_object.h"

namespace kelpa {

void RiderStandIn::Awake() { surferPos = transform().Position(); }

void RiderStandIn::FixedUpdate() { surferPos = transform().Position(); }

}  // namespace kelpa
