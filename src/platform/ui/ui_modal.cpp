#include "platform/ui/ui_modal.h"

#include "platform/core/engine.h"

namespace kelpa {

UIModal* UIModal::Top() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  const std::vector<GameObject*>& objects = engine->Objects();
  // Objects are in creation order, so the last one found is the one opened last.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    const GameObject* o = *it;
    if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
    if (UIModal* m = o->GetComponent<UIModal>(); m && m->enabled()) return m;
  }
  return nullptr;
}

bool UIModal::Admits(const Component* c) {
  return Admits(Top(), c);
}

bool UIModal::Admits(const UIModal* top, const Component* c) {
  if (!top) return true;
  return c && c->gameObject() && c->transform().IsChildOf(&top->transform());
}

}  // namespace kelpa
