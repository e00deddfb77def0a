#pragma once
// A value 0..1 set by dragging a pointer along the slider's width (the UIWidget on the same object,
// else width x height design pixels centred on it). onChange reports each change, with
// `UISlider::current` the slider that reports.

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_event.h"

namespace kelpa {

class UIWidget;

class UISlider : public ComponentT<UISlider> {
 public:
  float value = 0;
  UIEvent onChange;
  bool isEnabled = true;
  int width = 0;  // drag area without a widget on the object
  int height = 0;
  // Path of a child UISprite whose fillAmount follows the value; empty: none.
  std::string foreground;
  // Path of a direct child placed along the width at the value (the knob); empty: none.
  std::string thumb;

  static inline UISlider* current = nullptr;

  // Clamps to 0..1; reports when the value changes.
  void Set(float v);
  // The value under a screen point (the pointer dragging it).
  void DragTo(Vec2 screenPoint);
  bool IsHittable() const;
  Rect HitRect() const;  // screen pixels, origin top-left
  int Depth() const;

  void Start() override;
  void Update() override;

 private:
  UIWidget* Widget() const;
  void ShowValue();
};

}  // namespace kelpa
