#pragma once
// Turns the UI toolkit's widgets into the screen quads the renderer draws (UiDrawList::Collect is
// implemented here). Sprites come from SpriteAtlas (9-sliced or stretched, filled, mirrored),
// textures as they are, labels from FontTextCache at fontSize x UIRoot::Scale() pixels so text is
// sharp at any window size, with their shadow and outline as extra quads behind the text.
// Quads come out back to front: by depth, then creation order, then each widget's own order, so a
// renderer that draws them in list order (or sorts them stably by depth) layers them right.

#include <vector>

#include "platform/render/ui_draw_list.h"

namespace kelpa {

class UIWidget;

class UiDrawer {
 public:
  // Appends one widget's quads, back to front; a plain UIWidget (a panel that fades its children)
  // adds none. Visibility is the caller's test.
  static void AddWidget(const UIWidget& widget, std::vector<UiQuad>& out);
};

}  // namespace kelpa
