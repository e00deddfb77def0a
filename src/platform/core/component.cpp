/*
 * Carries a component's requests to its owner and to the current engine, and skips the engine's
 * part when there is none.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace kelpa {

Transform& Component::transform() const {
  // Valid only once the component is attached; owner_ is null before that.
  return owner_->transform;
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  Engine* engine = Engine::Current();
  // On an inactive object only the flag changes; no hook is called.
  if (!engine || !owner_ || destroyed_ || !owner_->ActiveInHierarchy()) return;
  if (e) {
    engine->ActivateComponent(this);
  } else {
    engine->DeactivateComponent(this);
  }
}

void Component::StartCoroutine(Routine routine) {
  if (Engine* e = Engine::Current()) e->StartRoutine(this, std::move(routine));
}

void Component::StopAllCoroutines() {
  if (Engine* e = Engine::Current()) e->StopRoutines(id_);
}

}  // namespace kelpa
