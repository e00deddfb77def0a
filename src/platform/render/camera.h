#pragma once
// A view into the scene. The renderer draws every active camera, lowest depth first, into its
// view rectangle; game code only sets the fields.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace kelpa {

class Camera : public ComponentT<Camera> {
 public:
  Rect rect{0, 0, 1, 1};   // view rectangle in screen fractions, origin lower-left
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 1000;
  int depth = 0;  // drawing order: higher depth draws later, on top
  Color backgroundColor = Color::Black();
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in scene units when orthographic

  // The first active and enabled camera on an object tagged "MainCamera"; none when there is none.
  static Camera* main();
};

}  // namespace kelpa
