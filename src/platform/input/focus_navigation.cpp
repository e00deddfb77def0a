#include "platform/input/focus_navigation.h"

#include <cmath>
#include <limits>

namespace kelpa {
namespace {

// A candidate further off to the side than twice its distance ahead is not "that way": Right from
// the top of a column must not drop to the item below because its centre is a pixel further right.
constexpr float kMaxSidewaysPerAhead = 2.0f;
// Sideways distance weighs more than distance ahead, so the focus keeps to rows and columns.
constexpr float kSidewaysWeight = 2.0f;

Vec2 Centre(const Rect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

Vec2 Ahead(FocusDirection d) {
  switch (d) {
    case FocusDirection::Left:
      return {-1, 0};
    case FocusDirection::Right:
      return {1, 0};
    case FocusDirection::Up:
      return {0, -1};
    case FocusDirection::Down:
      return {0, 1};
  }
  return {0, 0};
}

// The two rectangles share some of their extent across the direction (a row for Left and Right).
bool InLine(const Rect& a, const Rect& b, FocusDirection d) {
  const bool horizontal = d == FocusDirection::Left || d == FocusDirection::Right;
  if (horizontal) return a.y < b.y + b.height && b.y < a.y + a.height;
  return a.x < b.x + b.width && b.x < a.x + a.width;
}

}  // namespace

int FocusNavigation::First(const std::vector<Rect>& rects) {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
    const float distance = std::hypot(rects[i].x, rects[i].y);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

int FocusNavigation::Next(const Rect& from, FocusDirection direction, const std::vector<Rect>& rects) {
  const Vec2 ahead = Ahead(direction);
  const Vec2 start = Centre(from);
  int best = -1;
  bool bestInLine = false;
  float bestScore = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
    const Vec2 d = Centre(rects[i]) - start;
    const float along = d.x * ahead.x + d.y * ahead.y;
    const float sideways = std::abs(d.x * ahead.y - d.y * ahead.x);
    const bool inLine = InLine(from, rects[i], direction);
    // One in line is that way however far its centre lies to the side (a wide row under a small
    // button at its left end).
    if (along <= 0 || (!inLine && sideways > kMaxSidewaysPerAhead * along)) continue;
    const float score = along + kSidewaysWeight * sideways;
    if ((inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
      best = i;
      bestInLine = inLine;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace kelpa
