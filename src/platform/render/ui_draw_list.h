#pragma once
// Screen-space quads of the UI toolkit for one frame, filled by the UI drawer and drawn by the
// renderer in its DrawUI step, after the scene and before the immediate-mode pass.

#include <vector>

#include "platform/core/math.h"
#include "platform/core/texture.h"

namespace kelpa {

struct UiQuad {
  Rect screen;          // pixels, origin top-left
  TexturePtr texture;   // null: a plain colour
  Rect uv{0, 0, 1, 1};  // texture area, origin top-left
  Color color = Color::White();
  int depth = 0;       // higher depth in front
  float rotation = 0;  // degrees about the quad's centre
};

class UiDrawList {
 public:
  // Collects this frame's quads from the UI widgets of the scene (implemented by the UI drawer).
  static void Collect(std::vector<UiQuad>& out);
};

}  // namespace kelpa
