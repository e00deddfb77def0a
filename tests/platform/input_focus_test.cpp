// Where the menu focus goes from a button: rows and columns kept, and a wide row in line below a
// small button taken even when its centre lies far to the side.

#include <gtest/gtest.h>

#include "platform/input/focus_navigation.h"

namespace kelpa {
namespace {

TEST(FocusNavigation, NextKeepsToRowsAndColumnsAndTakesWideRowsInLine) {
  // Screen pixels: a back button at the top left over three wide rows; a column of two on the
  // right of a single button.
  const Rect back{15, 10, 150, 56};
  const std::vector<Rect> rows = {{44, 100, 800, 56}, {44, 162, 800, 56}, {44, 224, 800, 56}};
  const std::vector<Rect> column = {{400, 400, 100, 50}, {400, 460, 100, 50}};
  const Rect single{100, 410, 100, 50};
  struct Case {
    const char* what;
    Rect from;
    FocusDirection direction;
    std::vector<Rect> rects;
    int expected;
  } cases[] = {
      {"down from the back button: the first row", back, FocusDirection::Down, rows, 0},
      {"down a row: the next", rows[0], FocusDirection::Down, rows, 1},
      {"up from the first row: none of the rows", rows[0], FocusDirection::Up, rows, -1},
      {"right to the top of the column, not the one below", single, FocusDirection::Right, column, 0},
      {"nothing that way", column[1], FocusDirection::Down, column, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FocusNavigation::Next(c.from, c.direction, c.rects), c.expected) << c.what;
}

}  // namespace
}  // namespace kelpa
