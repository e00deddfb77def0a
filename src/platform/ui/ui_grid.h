#pragma once
// Lays out the object's children in cells: the first at the grid's origin, then along a row to the
// right (Horizontal) or down a column (Vertical), starting a new line after maxPerLine children.
// Rows go down, columns go right. Runs at Start, on Reposition(), and when repositionNow is set.

#include "platform/core/component.h"

namespace kelpa {

class UIGrid : public ComponentT<UIGrid> {
 public:
  enum class Arrangement { Horizontal, Vertical };

  Arrangement arrangement = Arrangement::Horizontal;
  float cellWidth = 200;  // design pixels
  float cellHeight = 200;
  int maxPerLine = 0;        // 0: all on one line
  bool hideInactive = true;  // inactive children take no cell
  bool repositionNow = false;

  void Reposition();

  void Start() override { Reposition(); }
  void Update() override;
};

}  // namespace kelpa
