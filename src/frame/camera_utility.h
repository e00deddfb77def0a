#pragma once
// Fits the view of chosen cameras to the design aspect ratio, with bars at the sides of a wider
// screen or at the top and bottom of a narrower one. Works once, at creation, then removes itself.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace kelpa {

class CameraUtility : public ComponentT<CameraUtility> {
 public:
  int fixWidth = 1280;  // design size
  int fixHeight = 720;
  bool portrait = false;  // the design is portrait: width and height swap
  std::vector<Ref<Camera>> fixedCamera;

  // The view rectangle (screen fractions) that fits the design into a screen of this size.
  static Rect FittedRect(int screenWidth, int screenHeight, int designWidth, int designHeight);

  void Awake() override;
};

}  // namespace kelpa
