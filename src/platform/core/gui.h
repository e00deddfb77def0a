#pragma once
// The immediate-mode pass: components draw into it from OnGUI; the renderer draws the list over
// the frame, higher depth first, so a lower depth lies in front (-100 covers everything else).

#include <vector>

#include "platform/core/math.h"
#include "platform/core/texture.h"

namespace kelpa {

struct GuiDrawCommand {
  Rect rect;  // screen pixels, origin top-left
  TexturePtr texture;
  Color color;
  int depth = 0;
};

class GUI {
 public:
  static void DrawTexture(const Rect& rect, const TexturePtr& texture, Color tint, int depth);
  // This frame's commands, in the order they are to be drawn (back to front).
  static std::vector<GuiDrawCommand> SortedCommands();
  static const std::vector<GuiDrawCommand>& Commands();
  static void BeginFrame();
};

// The size of the drawable area in pixels; set by the renderer (the null renderer keeps 1280 x 720).
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace kelpa
