#pragma once
// A pressable area raising press, release and click events, as a finger, the mouse, or the
// keyboard and gamepad layer does. Several fingers may hold one button: it is pressed from the first
// press to the last release, and raises onPress and onRelease once for that span.
// The hit area is the rectangle of the UIWidget on the same object, else width x height design
// pixels centred on the object. The button tints that widget (quickly, on the unscaled clock, so
// menus over a paused game react): defaultColor at rest, pressedColor held, disabledColor disabled.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_event.h"

namespace kelpa {

class UIWidget;

class UIButton : public ComponentT<UIButton> {
 public:
  UIEvent onPress;
  UIEvent onRelease;
  UIEvent onClick;
  // A disabled button raises no press and no click; a press already raised still gets its release.
  bool isEnabled = true;
  // Rest colour; taken from the widget's colour at Start (the widget's colour is the button at rest).
  Color defaultColor = Color::White();
  Color pressedColor{0.75f, 0.75f, 0.75f, 1};
  Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  float tintDuration = 0.1f;  // seconds of unscaled time
  int width = 0;              // hit area without a widget on the object
  int height = 0;

  // Each as one finger would: Press when it goes down, Release when it lifts, Click after the
  // Release when it lifted over the button (a tap is Press, Release, Click).
  void Press();
  void Release();
  void Click();
  bool IsPressed() const { return holds_ > 0; }
  // Enabled and active: presses and clicks are raised.
  bool IsInteractive() const;
  // Interactive and its widget (or its parents' alpha) visible: pointers can hit it.
  bool IsHittable() const;
  Rect HitRect() const;  // screen pixels, origin top-left
  int Depth() const;     // of the widget; 0 without one

  // Subclasses that override these call them first.
  void Awake() override;
  void Start() override;
  void Update() override;

 protected:
  // After a click is accepted, before onClick is raised.
  virtual void OnClicked() {}

 private:
  UIWidget* Widget() const;
  Color TargetColor() const;
  void BeginTint();

  int holds_ = 0;  // fingers (or callers of Press) holding the button
  bool tintedEnabled_ = true;
  bool tinting_ = false;
  float tintElapsed_ = 0;
  Color tintFrom_;
  Color tintTo_;
};

}  // namespace kelpa
