/*
 * Collects the tagged objects once at start, then every frame gives the first material of those
 * still alive the same offset, computed from total time so that no frame error builds up.
 */
#include "wave/surroundings/demo_scroller.h"

#include "platform/core/time.h"
#include "platform/render/render_components.h"

namespace kelpa {

void DemoScroller::Start() {
  waves.clear();
  for (GameObject* w : GameObject::FindGameObjectsWithTag("wave")) waves.emplace_back(w);
}

void DemoScroller::Update() {
  const Vec2 offset(0, kScrollPerSecond * Time::time());
  for (const Ref<GameObject>& w : waves) {
    GameObject* obj = w.Get();
    RenderComponent* r = obj ? obj->GetComponent<RenderComponent>() : nullptr;
    if (Material* m = r ? r->material(0) : nullptr) m->mainTextureOffset = offset;
  }
}

}  // namespace kelpa
