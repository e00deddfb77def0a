#include "content/scenes/menu_figure.h"

#include <algorithm>
#include <vector>

#include "competition/surfers_manager.h"
#include "content/figure/surfer_figure.h"
#include "content/materials.h"
#include "platform/core/animator.h"
#include "platform/core/gui.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/render_components.h"
#include "platform/ui/ui_widget.h"

namespace kelpa {
namespace {

// The sea camera looks out along -Z from near the origin; the figures stand this far off to +X,
// where it never looks, each kFigureSpacing from the next.
constexpr float kFigureRowX = 400;
constexpr float kFigureSpacing = 40;
constexpr float kThreeQuarter = 32;  // degrees the rider is turned from facing the camera square on

// Framing of a portrait: from in front of the rider, a little above the waist, down at the board.
constexpr Vec3 kPortraitEye{0, 1.3f, 4.2f};
constexpr Vec3 kPortraitTarget{0, 0.98f, 0};
constexpr float kPortraitFov = 31;

// The sea plane, facing up (counter-clockwise seen from above, as the ride's).
MeshPtr SeaPlane(float halfSizeX, float zNear, float zFar) {
  auto m = std::make_shared<Mesh>();
  m->vertices = {{-halfSizeX, 0, zFar}, {halfSizeX, 0, zFar}, {halfSizeX, 0, zNear}, {-halfSizeX, 0, zNear}};
  m->normals.assign(4, Vec3(0, 1, 0));
  m->uv = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
  m->subMeshes = {{0, 2, 1, 0, 3, 2}};
  return m;
}

}  // namespace

void PortraitCamera::LateUpdate() {
  auto* camera = gameObject()->GetComponent<Camera>();
  if (!camera) return;
  GameObject* obj = window.Get();
  const UIWidget* widget = obj ? obj->GetComponent<UIWidget>() : nullptr;
  const bool shown = widget && widget->IsVisible() && Screen::width() > 0 && Screen::height() > 0;
  camera->SetEnabled(shown);
  if (!shown) return;
  const Rect r = widget->ScreenRect();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Screen rectangles run down from the top; view rectangles up from the bottom.
  camera->rect = Rect{r.x / w, 1 - (r.y + r.height) / h, r.width / w, r.height / h};
}

void BuildMenuSea() {
  GameObject* light = GameObject::Create("Directional Light");
  auto* lighting = light->AddComponent<SceneLighting>();
  lighting->sunDirection = glm::normalize(Vec3(0.35f, -0.7f, -0.6f));  // from behind the viewer
  lighting->skyTop = Color{0.16f, 0.45f, 0.78f, 1};
  lighting->skyHorizon = Color{0.70f, 0.88f, 0.97f, 1};
  lighting->fogStart = 120;
  lighting->fogEnd = 900;
  light->AddComponent<SkyBackdrop>()->kind = 0;

  GameObject* sea = GameObject::Create("MenuSea");
  sea->AddComponent<MeshFilter>()->mesh = SeaPlane(2000, 400, -1500);
  sea->AddComponent<MeshRenderer>()->SetSharedMaterial(0, MakeOceanMaterial(0));

  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = Vec3(0, 3, 0);
  cam->transform.LookAt(Vec3(0, -2, -100));  // the horizon a little above the middle, as the menus'
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 50;
  camera->farClipPlane = 1500;
  camera->backgroundColor = lighting->skyHorizon;
}

TexturePtr MenuFigureTexture(const Surfers& surfer) {
  auto tex = std::make_shared<Texture>(*BuildSurferTexture(surfer.body));
  const Color shorts = SurfersManager::GetPantsColor(surfer.pantsColor.value_or(""));
  const Color vest = SurfersManager::GetWetColor(surfer.wetColor.value_or(""));
  std::vector<Color> pixels = tex->Pixels();
  // The figure's texture marks the shorts pure green and the vest pure red.
  for (Color& c : pixels) {
    if (c.r == 0 && c.g == 1 && c.b == 0) {
      c = shorts.WithAlpha(c.a);
    } else if (c.r == 1 && c.g == 0 && c.b == 0) {
      c = vest.WithAlpha(c.a);
    }
  }
  tex->SetPixels(std::move(pixels));
  tex->Apply();
  return tex;
}

Vec3 MenuFigurePlace(int n) {
  return Vec3(kFigureRowX + kFigureSpacing * static_cast<float>(n), 0, 0);
}

GameObject* BuildMenuFigure(const std::string& name, const Surfers& surfer, Vec3 at, GameObject* window) {
  GameObject* figure = BuildSurferFigure(surfer.body);
  figure->name = "Figure" + name;
  figure->transform.localPosition = at;
  // A regular-foot rider faces +X, a goofy one -X: both turned to face +Z, then a little back.
  const float yaw = surfer.isGoofy ? 90 - kThreeQuarter : -90 + kThreeQuarter;
  figure->transform.localRotation = math::Euler(0, yaw, 0);
  if (auto* renderer = figure->GetComponent<MeshRenderer>()) {
    renderer->SetSharedMaterial(0, MakeSurferMaterial(MenuFigureTexture(surfer)));
  }
  if (auto* animator = figure->GetComponent<Animator>()) {
    animator->SetBool("Goofy", surfer.isGoofy);
    animator->SetBool("TakeOff", true);  // up in the stance
  }

  GameObject* cam = GameObject::Create(name + "Camera");
  cam->transform.localPosition = at + kPortraitEye;
  cam->transform.LookAt(at + kPortraitTarget);
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = kPortraitFov;
  camera->farClipPlane = 1500;
  camera->depth = 1;  // over the sea camera
  camera->backgroundColor = Color{0.70f, 0.88f, 0.97f, 1};
  cam->AddComponent<PortraitCamera>()->window = window;
  return figure;
}

}  // namespace kelpa
