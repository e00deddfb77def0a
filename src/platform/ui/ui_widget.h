#pragma once
// Base of everything the UI draws: a rectangle of design pixels with a tint, an alpha, a depth and
// an optional anchor to the visible screen area. The renderer draws widgets from this state, so the
// whole UI runs headless. A plain UIWidget with no drawing of its own works as a panel: its alpha
// fades every widget below it.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace kelpa {

// Which point of the widget's rectangle sits at the object's position.
enum class UIPivot { Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// Where on the visible screen area an anchored widget's position is held (plus anchorOffset).
enum class UIAnchor { None, Center, TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight };

class UIWidget : public ComponentT<UIWidget> {
 public:
  int width = 100;  // design pixels, before the objects' scale
  int height = 100;
  Color color = Color::White();  // tint
  float alpha = 1;               // multiplies this widget and every widget below it
  int depth = 0;                 // higher is drawn in front and hit first
  UIPivot pivot = UIPivot::Center;
  UIAnchor anchor = UIAnchor::None;
  Vec2 anchorOffset{0, 0};  // design pixels from the anchor point

  // Design pixels (x, y: lower-left corner), origin at the screen centre, y up.
  Rect DesignRect() const;
  // Screen pixels (x, y: top-left corner), origin top-left, y down.
  Rect ScreenRect() const;
  // This widget's alpha times that of every UIWidget on its parents.
  float EffectiveAlpha() const;
  // The colour to draw with: tint, its alpha times the effective alpha.
  Color DrawColor() const;
  // Active in the hierarchy, enabled, and not faded out.
  bool IsVisible() const;
  // Moves an anchored widget onto its anchor point when the screen size, the anchor or the offset
  // changed since it was last placed (between those, tweens and code may move it freely).
  void UpdateAnchor();

  // Alpha of the UIWidgets on an object and its parents, multiplied.
  static float EffectiveAlphaOf(const Transform& t);
  // A rectangle of width x height design pixels (scaled like the object) centred on its position.
  static Rect CenteredDesignRect(const Transform& t, float width, float height);

  // Subclasses that override these call them first.
  void Start() override;
  void Update() override;

 private:
  void PlaceAtAnchor();

  bool anchorPlaced_ = false;
  int placedScreenWidth_ = 0;
  int placedScreenHeight_ = 0;
  UIAnchor placedAnchor_ = UIAnchor::None;
  Vec2 placedOffset_{0, 0};
};

}  // namespace kelpa
