#pragma once
// Roster surfers as the menus show them: the ride's own figure in the surfer's colours, standing on
// its board on the open sea, each seen by a camera of its own through a window of the UI.
//
// The UI is drawn over every camera, so a screen with figures has no painted backdrop: its sea and
// sky are the 3D scene's ("Directional Light", "MenuSea", the full-screen "Main Camera"), and the
// portrait windows are left open in the UI for the figures' cameras.

#include <string>

#include "competition/surfers.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/texture.h"

namespace kelpa {

class UIWidget;

// Keeps its Camera's view rectangle on a UI widget's rectangle (presentation clock: every frame,
// after the anchors moved), and the camera off while the widget is hidden.
class PortraitCamera : public ComponentT<PortraitCamera> {
 public:
  Ref<GameObject> window;  // the object whose UIWidget the view fills

  void LateUpdate() override;
};

// The light, sky and sea behind a menu with figures, and "Main Camera" looking out to the horizon.
void BuildMenuSea();

// The figure texture of the roster entry: shorts in its board-shorts colour, the vest in its wetsuit
// colour.
TexturePtr MenuFigureTexture(const Surfers& surfer);

// The surfer "Figure<name>" standing in its stance at `at` (on the water), turned three-quarters
// towards +Z, and its camera "<name>Camera" filling `window`'s widget. Put each figure well apart
// from the others and from the sea camera's view, so each camera sees only its own surfer.
GameObject* BuildMenuFigure(const std::string& name, const Surfers& surfer, Vec3 at, GameObject* window);

// A place for the n-th figure of a screen: far off to the side of the sea camera, in a row.
Vec3 MenuFigurePlace(int n);

}  // namespace kelpa
