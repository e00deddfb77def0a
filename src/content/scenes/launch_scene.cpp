/*
 * Assembles the launch screen: a backdrop, the maker's logo under the menu root, the product logo
 * under a second root, and the components that run them. LaunchSequence is the hub: it gets both
 * logos, the Splash and the GameController, fades and scales the logos over time, and calls the
 * other two at its turning points. Nothing is animated here; this code only creates the objects
 * and links them.
 */
#include "content/scenes/launch_scene.h"

#include "competition/game_controller.h"
#include "content/art/logos.h"
#include "content/game_content.h"
#include "content/scenes/launch_sequence.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/ride_managers.h"
#include "content/scenes/ui_build.h"
#include "frontend/splash.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_texture.h"

namespace kelpa {
namespace {

constexpr int kCover = 4;  // canvases the backdrop spans, so any window shape stays covered

// Deep water lit from the middle, behind both logos.
void MakeLaunchBackdrop(GameObject* root) {
  constexpr int W = UIRoot::kDesignWidth * kCover, H = UIRoot::kDesignHeight * kCover;
  GameObject* back = MakeObject("Backdrop", root, {0, 0});
  // The three layers stack by depth from -40 up to -38, well below the logos at 10.
  MakeSprite("Deep", back, {0, 0}, W, H, "white", Color{0.01f, 0.05f, 0.12f, 1}, -40);
  MakeSprite("Glow", back, {0, 20}, 1500, 1100, "glow", Color{0.06f, 0.36f, 0.56f, 0.85f}, -39);
  MakeSprite("Core", back, {0, 20}, 700, 520, "glow", Color{0.35f, 0.75f, 0.92f, 0.30f}, -38);
}

UITexture* MakeLogo(const char* name, GameObject* parent, TexturePtr texture, int width, int height) {
  auto* logo = MakeObject(name, parent, {0, 0})->AddComponent<UITexture>();
  logo->texture = std::move(texture);
  logo->width = width;
  logo->height = height;
  logo->depth = 10;
  return logo;
}

}  // namespace

void BuildLaunchScene(GameContent& content) {
  auto* controller = GameObject::Create("GameController")->AddComponent<GameController>();

  GameObject* root = MakeMenuRoot();
  MakeLaunchBackdrop(root);
  UITexture* maker = MakeLogo("makopresents", root, MakerLogoTexture(), 400, 400);
  maker->gameObject()->transform.localPosition = Vec3(0, 10, 0);

  // The product logo has a root of its own, so the splash shows and hides it as one.
  GameObject* tideway = GameObject::Create("UI Root (3D)");
  tideway->AddComponent<UIRoot>();
  UITexture* product = MakeLogo("KELPA", tideway, ProductLogoTexture(), 880, 440);
  product->gameObject()->transform.localPosition = Vec3(0, 10, 0);

  GameObject* splashObj = GameObject::Create("Splash");
  auto* splash = splashObj->AddComponent<Splash>();
  // Splash gets the whole second root while the sequence below gets only the logo inside it, so
  // switching the root and fading the logo act on different objects.
  splash->tideway = tideway;
  auto* sequence = splashObj->AddComponent<LaunchSequence>();
  // These links must be set before the sequence starts, since its Start already poses both logos;
  // a missing logo is skipped there without an error.
  sequence->maker = maker->gameObject();
  sequence->product = product->gameObject();
  sequence->splash = splash;
  sequence->controller = controller;

  BuildMenuManagers(content);
}

void RegisterLaunchScene(const std::shared_ptr<GameContent>& content) {
  // The builder holds its own shared_ptr, so the content outlives the caller's reference.
  Engine::RegisterScene("Launch", [content] { BuildLaunchScene(*content); });
}

}  // namespace kelpa
