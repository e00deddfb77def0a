#pragma once
// The top of a UI hierarchy and the design space every widget is laid out in.
//
// The UI is designed on a 1280 x 720 canvas that is fitted whole into the screen and centred:
// scale = min(w / 1280, h / 720). A wider window shows more design space at the sides, a taller
// one more at the top and bottom; anchors place widgets against that visible area.
// Design coordinates: canvas pixels, origin at the screen centre, y up. Screen coordinates: pixels,
// origin top-left, y down (as the immediate-mode pass in gui.h). A UI object's position is its
// transform's localPosition (x, y) relative to its parent, scaled by the parents' localScale;
// rotation plays no part in the UI.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace kelpa {

class UIRoot : public ComponentT<UIRoot> {
 public:
  static constexpr int kDesignWidth = 1280;
  static constexpr int kDesignHeight = 720;

  // Screen pixels per design pixel for the current Screen size.
  static float Scale();
  static Vec2 DesignToScreen(Vec2 design);
  static Vec2 ScreenToDesign(Vec2 screen);
  // A design rectangle (x, y: lower-left corner) as a screen rectangle (x, y: top-left corner).
  static Rect DesignRectToScreen(const Rect& design);
  // The whole screen in design coordinates (x, y: lower-left corner); never smaller than the canvas.
  static Rect VisibleDesignRect();

  // Design position of an object's origin: local positions summed up the parents, each scaled by
  // the parents above it, up to (not including) the object that holds the UIRoot.
  static Vec2 WorldDesignPosition(const Transform& t);
  // Product of the localScale (x, y) of the object and its parents below the root.
  static Vec2 WorldDesignScale(const Transform& t);
  // The local (x, y) that puts an object's origin at a design position under its current parent.
  static Vec2 LocalForDesignPosition(const Transform& t, Vec2 design);
};

}  // namespace kelpa
