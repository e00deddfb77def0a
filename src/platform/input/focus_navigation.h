#pragma once
// Where the keyboard and pad focus goes among the buttons of a menu, from their screen rectangles
// (pixels, origin top-left, y down).

#include <vector>

#include "platform/core/math.h"

namespace kelpa {

enum class FocusDirection { Left, Right, Up, Down };

class FocusNavigation {
 public:
  // Index of the rectangle to focus first: the one whose top-left corner lies nearest the screen's
  // top-left corner; -1 for none.
  static int First(const std::vector<Rect>& rects);
  // Index of the rectangle the focus moves to from `from`: the nearest whose centre lies that way,
  // those in line with `from` (overlapping it across the direction) before the others; -1 when none
  // lies that way (the focus stays).
  static int Next(const Rect& from, FocusDirection direction, const std::vector<Rect>& rects);
};

}  // namespace kelpa
