/*
 * Collects the draw commands of the immediate-mode pass in one shared list, which BeginFrame
 * empties, and keeps the screen size, held to at least 1 x 1.
 */
#include "platform/core/gui.h"

#include <algorithm>

namespace kelpa {
namespace {
std::vector<GuiDrawCommand>& List() {
  static std::vector<GuiDrawCommand> list;
  return list;
}
int g_width = 1280;
int g_height = 720;
}  // namespace

void GUI::DrawTexture(const Rect& rect, const TexturePtr& texture, Color tint, int depth) {
  List().push_back({rect, texture, tint, depth});
}

std::vector<GuiDrawCommand> GUI::SortedCommands() {
  std::vector<GuiDrawCommand> out = List();
  // Stable, so commands of equal depth keep their call order and the later one lands on top.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.depth > b.depth; });
  return out;
}

const std::vector<GuiDrawCommand>& GUI::Commands() {
  return List();
}
void GUI::BeginFrame() {
  List().clear();
}

int Screen::width() {
  return g_width;
}
int Screen::height() {
  return g_height;
}
void Screen::SetSize(int width, int height) {
  g_width = width > 0 ? width : 1;
  g_height = height > 0 ? height : 1;
}

}  // namespace kelpa
