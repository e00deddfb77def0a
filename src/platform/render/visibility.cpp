#include "platform/render/visibility.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/render/camera.h"
#include "platform/render/render_components.h"

namespace kelpa {

// The live renderers of one engine, held by the renderers themselves: it goes with the last one.
struct VisibilitySystem::Renderers {
  Engine* engine = nullptr;
  std::vector<RenderComponent*> list;  // each renderer knows its place (visibilityIndex_)
};

namespace {

struct Plane {
  Vec3 n;
  float d;  // inside when dot(n, p) + d >= 0
};
using Frustum = std::array<Plane, 6>;

Frustum FrustumOf(const Camera& cam, float aspect) {
  const Transform& t = cam.transform();
  const Vec3 pos = t.Position();
  const Vec3 f = t.Forward(), u = t.Up(), r = t.Right();
  Frustum p{};
  auto make = [&](Vec3 n, Vec3 through) { return Plane{n, -glm::dot(n, through)}; };
  p[0] = make(f, pos + f * cam.nearClipPlane);
  p[1] = make(-f, pos + f * cam.farClipPlane);
  if (cam.orthographic) {
    const float h = cam.orthographicSize, w = h * aspect;
    p[2] = make(r, pos - r * w);
    p[3] = make(-r, pos + r * w);
    p[4] = make(u, pos - u * h);
    p[5] = make(-u, pos + u * h);
  } else {
    const float tanV = std::tan(cam.fieldOfView * 0.5f * math::kDeg2Rad);
    const float tanH = tanV * aspect;
    // Side planes pass through the eye; their normals point into the view.
    p[2] = make(glm::normalize(r + f * tanH), pos);
    p[3] = make(glm::normalize(-r + f * tanH), pos);
    p[4] = make(glm::normalize(u + f * tanV), pos);
    p[5] = make(glm::normalize(-u + f * tanV), pos);
  }
  return p;
}

bool Inside(const Frustum& planes, const Bounds& box) {
  for (const Plane& pl : planes) {
    // The box corner furthest along the plane normal.
    const Vec3 v(pl.n.x >= 0 ? box.max.x : box.min.x, pl.n.y >= 0 ? box.max.y : box.min.y,
                 pl.n.z >= 0 ? box.max.z : box.min.z);
    if (glm::dot(pl.n, v) + pl.d < 0) return false;
  }
  return true;
}

float AspectOf(const Camera& cam) {
  return (Screen::width() * cam.rect.width) / std::max(1.0f, Screen::height() * cam.rect.height);
}

}  // namespace

bool VisibilitySystem::InView(const Camera& cam, const Bounds& box, float aspect) {
  return Inside(FrustumOf(cam, aspect), box);
}

std::shared_ptr<VisibilitySystem::Renderers> VisibilitySystem::RenderersOf(Engine* e, bool make) {
  // One list per engine that has renderers.
  static std::vector<std::weak_ptr<Renderers>> lists;
  for (const auto& weak : lists) {
    auto l = weak.lock();
    if (l && l->engine == e) return l;
  }
  if (!make) return nullptr;
  lists.erase(std::remove_if(lists.begin(), lists.end(), [](const auto& w) { return w.expired(); }),
              lists.end());
  auto l = std::make_shared<Renderers>();
  l->engine = e;
  lists.push_back(l);
  return l;
}

void VisibilitySystem::Join(RenderComponent* r) {
  Engine* e = Engine::Current();
  if (!e) return;  // made outside any engine: nothing will ever look at it
  std::shared_ptr<Renderers> list = RenderersOf(e, true);
  r->visibilityIndex_ = list->list.size();
  list->list.push_back(r);
  r->visibilityList_ = std::move(list);
}

void VisibilitySystem::Leave(RenderComponent* r) {
  if (!r->visibilityList_) return;
  std::vector<RenderComponent*>& list = r->visibilityList_->list;
  const size_t i = r->visibilityIndex_;
  assert(i < list.size() && list[i] == r);
  // The last renderer takes the free place: the order of the list means nothing.
  list[i] = list.back();
  list[i]->visibilityIndex_ = i;
  list.pop_back();
  r->visibilityList_.reset();
}

void VisibilitySystem::FindCameras(Engine* e) {
  if (e == camerasEngine_ && e->StructureVersion() == camerasVersion_) return;
  cameras_.clear();
  for (GameObject* o : e->Objects()) {
    if (o->IsDestroyed()) continue;
    for (const auto& c : o->Components()) {
      if (auto* cam = dynamic_cast<const Camera*>(c.get())) cameras_.push_back(cam);
    }
  }
  camerasEngine_ = e;
  camerasVersion_ = e->StructureVersion();
}

void VisibilitySystem::OnObjectDestroyed(GameObject* /*obj*/) {
  // The structure version sends the next pass looking again anyway; forgetting at once keeps the
  // list from outliving the engine it came from (its objects go before it does). Nothing on the
  // list is read here: a camera taken off its object alone may be gone already.
  cameras_.clear();
  camerasEngine_ = nullptr;
}

void VisibilitySystem::UpdateVisibility() {
  Engine* e = Engine::Current();
  if (!e) return;
  const std::shared_ptr<Renderers> renderers = RenderersOf(e, false);
  if (!renderers) return;

  FindCameras(e);
  std::vector<Frustum> views;
  for (const Camera* cam : cameras_) {
    if (!cam->gameObject()->ActiveInHierarchy() || !cam->enabled()) continue;
    views.push_back(FrustumOf(*cam, AspectOf(*cam)));
  }
  for (RenderComponent* r : renderers->list) {
    const GameObject* o = r->gameObject();
    if (!o || o->IsDestroyed()) continue;  // not on an object yet, or going at the end of the frame
    bool seen = false;
    if (r->IsActiveAndEnabled()) {
      const Bounds b = r->WorldBounds();
      seen = std::any_of(views.begin(), views.end(), [&](const Frustum& f) { return Inside(f, b); });
    }
    r->isVisible = seen;
  }
}

}  // namespace kelpa
