/*
 * Each Update takes the scaled frame time off the seconds, borrows at most one minute below zero
 * and rewrites the label text.
 */
#include "competition/time_left.h"

#include <algorithm>

#include "competition/timer.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/ui_label.h"

namespace kelpa {

void TimeLeft::Update() {
  sec -= Time::deltaTime() * Timer::kHeatSecondsPerRealSecond;
  if (sec < 0) {
    min = std::max(min - 1, 0);
    sec += 60;
  }
  if (auto* label = gameObject()->GetComponent<UILabel>()) label->text = Timer::FormatClock(min, sec);
}

}  // namespace kelpa
