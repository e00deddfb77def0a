/*
 * Computes one centred view rectangle from the screen and design sizes, gives it to each listed
 * camera whose reference resolves, then destroys the component.
 */
#include "frame/camera_utility.h"

#include <utility>

#include "platform/core/gui.h"

namespace kelpa {

Rect CameraUtility::FittedRect(int screenWidth, int screenHeight, int designWidth, int designHeight) {
  const float a = (static_cast<float>(screenWidth) / static_cast<float>(screenHeight)) /
                  (static_cast<float>(designWidth) / static_cast<float>(designHeight));
  // A 1024x768 screen with a 1280x720 design gives a = 0.75: full width, height 0.75 and a 0.125
  // bar above and below.
  if (a < 1) return Rect{0, (1 - a) / 2, 1, a};
  return Rect{(1 - 1 / a) / 2, 0, 1 / a, 1};
}

void CameraUtility::Awake() {
  if (!fixedCamera.empty()) {
    int w = fixWidth;
    int h = fixHeight;
    if (portrait) std::swap(w, h);
    const Rect view = FittedRect(Screen::width(), Screen::height(), w, h);
    for (const Ref<Camera>& cam : fixedCamera) {
      if (Camera* c = cam.Get()) c->rect = view;
    }
  }
  GameObject::Destroy(this);
}

}  // namespace kelpa
