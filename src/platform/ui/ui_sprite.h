#pragma once
// A named procedural sprite ("panel", "button", "arrow_left", "arrow_right", "btn_a", "btn_b",
// "pause", "gauge", "circle", "white", ...) stretched over the widget's rectangle by the renderer.

#include <string>

#include "platform/ui/ui_widget.h"

namespace kelpa {

enum class UIFillDirection { Horizontal, Vertical, Radial };

class UISprite : public ComponentT<UISprite, UIWidget> {
 public:
  std::string spriteName = "white";
  float fillAmount = 1;  // 0..1 of the sprite drawn, for gauges
  // Gauges fill from the left, from the bottom, or clockwise from the top.
  UIFillDirection fillDirection = UIFillDirection::Horizontal;
  bool flipX = false;
};

}  // namespace kelpa
