#include "platform/render/visibility.h"

#include <array>

#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/render/camera.h"
#include "platform/render/render_components.h"

namespace kelpa {
namespace {

struct Plane {
  Vec3 n;
  float d;  // inside when dot(n, p) + d >= 0
};

std::array<Plane, 6> Frustum(const Camera& cam, float aspect) {
  const Transform& t = cam.transform();
  const Vec3 pos = t.Position();
  const Vec3 f = t.Forward(), u = t.Up(), r = t.Right();
  std::array<Plane, 6> p{};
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

}  // namespace

bool VisibilitySystem::InView(const Camera& cam, const Bounds& box, float aspect) {
  for (const Plane& pl : Frustum(cam, aspect)) {
    // The box corner furthest along the plane normal.
    const Vec3 v(pl.n.x >= 0 ? box.max.x : box.min.x, pl.n.y >= 0 ? box.max.y : box.min.y,
                 pl.n.z >= 0 ? box.max.z : box.min.z);
    if (glm::dot(pl.n, v) + pl.d < 0) return false;
  }
  return true;
}

void VisibilitySystem::UpdateVisibility() {
  Engine* e = Engine::Current();
  if (!e) return;
  std::vector<const Camera*> cams;
  std::vector<RenderComponent*> renderers;
  for (GameObject* o : e->Objects()) {
    if (o->IsDestroyed()) continue;
    const bool active = o->ActiveInHierarchy();
    for (const auto& c : o->Components()) {
      if (auto* cam = dynamic_cast<Camera*>(c.get())) {
        if (active && cam->enabled()) cams.push_back(cam);
      } else if (auto* r = dynamic_cast<RenderComponent*>(c.get())) {
        renderers.push_back(r);
      }
    }
  }
  for (RenderComponent* r : renderers) {
    bool seen = false;
    if (r->IsActiveAndEnabled()) {
      const Bounds b = r->WorldBounds();
      for (const Camera* cam : cams) {
        const float aspect = (Screen::width() * cam->rect.width) / std::max(1.0f, Screen::height() * cam->rect.height);
        if (InView(*cam, b, aspect)) {
          seen = true;
          break;
        }
      }
    }
    r->isVisible = seen;
  }
}

}  // namespace kelpa
