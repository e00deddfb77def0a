#pragma once
// The UI's sprites, drawn by our own anti-aliased shape code into textures the first time each is
// asked for: "white", "panel", "button", "circle", "arrow_left", "arrow_right", "arrow_up",
// "arrow_down", "btn_a", "btn_b", "pause", "gauge", "gauge_fill", "toggle_on", "toggle_off",
// "slider_thumb"; for the menus "pill", "card", "ring", "shadow", "fade", "rise", "glow", "lock",
// "star" and the round icon buttons "icon_trophy", "icon_star", "icon_gear", "icon_info",
// "icon_podium". Sprites are white or grey where the widget's colour should tint them; the
// symbols of the on-screen buttons are white on a dark translucent face. Straight (not
// premultiplied) alpha. Main thread only.

#include <string_view>

#include "platform/core/texture.h"

namespace kelpa {

struct SpriteFrame {
  TexturePtr texture;
  // 9-slice borders in texture pixels; all 0: the sprite is stretched whole.
  int borderLeft = 0;
  int borderTop = 0;
  int borderRight = 0;
  int borderBottom = 0;
  // Texture pixels per design pixel: sprites are drawn at twice the design size so they stay
  // sharp on large screens.
  float pixelsPerUnit = 1;

  bool Sliced() const { return borderLeft || borderTop || borderRight || borderBottom; }
};

class SpriteAtlas {
 public:
  // The named sprite; an unknown name logs a warning (once a name) and gives "white".
  static const SpriteFrame& Get(std::string_view name);
  static bool Has(std::string_view name);
  // The sprite with only a clockwise sweep from the top kept, `amount` (0..1) of the full turn,
  // in steps of 1/kRadialSteps; the last few asked for are kept.
  static TexturePtr RadialFill(std::string_view name, float amount);

  static constexpr int kRadialSteps = 120;
};

}  // namespace kelpa
