#include "app/bot_hands.h"

#include <algorithm>

#include "platform/ui/ui_button.h"

namespace kelpa::bot {

bool Hand::PressPending() const {
  return std::any_of(pending_.begin(), pending_.end(), [](const Change& c) { return c.held; });
}

void Hand::Want(bool held, bool click, double now, double error, const HumanLimits& limits) {
  const double seen = now + limits.reaction + error;
  if (held) {
    // A press still on its way takes this one in: the finger that is about to go down stays down
    // instead of tapping twice faster than a person can.
    if (PressPending()) {
      if (!pending_.empty() && !pending_.back().held) pending_.pop_back();
      return;
    }
    const double last = pending_.empty() ? lastReleaseAt_ : pending_.back().at;
    const double at = std::max({seen, lastPressAt_ + limits.minInterval, last + limits.releaseGap});
    pending_.push_back({at, true, false});
    lastPressAt_ = at;
    return;
  }
  const double at = std::max(seen, lastPressAt_ + limits.minPress + error);
  pending_.push_back({at, false, click});
}

void Hand::Apply(double now, UIButton* button) {
  while (!pending_.empty() && pending_.front().at <= now) {
    const Change c = pending_.front();
    pending_.pop_front();
    if (c.held == down_) continue;
    down_ = c.held;
    if (!c.held) lastReleaseAt_ = c.at;
    if (!button) continue;
    if (c.held) {
      button->Press();
    } else {
      button->Release();
      if (c.click) button->Click();
    }
  }
}

void Hand::Drop(UIButton* button) {
  pending_.clear();
  if (down_ && button) button->Release();
  down_ = false;
}

double Hands::Error() {
  return std::uniform_real_distribution<double>(0, limits_.jitter)(rng_);
}

}  // namespace kelpa::bot
