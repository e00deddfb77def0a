/*
 * Places children in cells by a running index; skipped children do not advance it, so they leave
 * no gap.
 */
#include "platform/ui/ui_grid.h"

#include "platform/core/game_object.h"

namespace kelpa {

void UIGrid::Update() {
  if (!repositionNow) return;
  repositionNow = false;
  Reposition();
}

void UIGrid::Reposition() {
  int index = 0;
  for (Transform* child : transform().Children()) {
    GameObject* g = child->gameObject();
    if (g->IsDestroyed() || (hideInactive && !g->activeSelf())) continue;
    const int along = maxPerLine > 0 ? index % maxPerLine : index;
    const int line = maxPerLine > 0 ? index / maxPerLine : 0;
    const bool horizontal = arrangement == Arrangement::Horizontal;
    const int column = horizontal ? along : line;
    const int row = horizontal ? line : along;
    child->localPosition.x = column * cellWidth;
    child->localPosition.y = -row * cellHeight;
    ++index;
  }
}

}  // namespace kelpa
