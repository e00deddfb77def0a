/*
 * Keeps a child object's active state in step with an on/off value and holds back onChange until
 * Start.
 */
#include "platform/ui/ui_toggle.h"

#include "platform/core/game_object.h"

namespace kelpa {

void UIToggle::Awake() {
  UIButton::Awake();
  reported_ = false;
}

void UIToggle::Start() {
  UIButton::Start();
  ShowState();
  Report();
}

void UIToggle::Set(bool on) {
  if (!reported_) {
    value = on;
    ShowState();
    return;
  }
  if (value == on) return;
  value = on;
  ShowState();
  Report();
}

void UIToggle::ShowState() {
  if (activeSprite.empty() || !gameObject()) return;
  if (Transform* t = transform().Find(activeSprite)) t->gameObject()->SetActive(value);
}

void UIToggle::Report() {
  // Set before the handlers run, so a handler that changes the value through Set causes its own
  // report.
  reported_ = true;
  UIToggle* previous = current;
  current = this;
  onChange.Invoke();
  current = previous;
}

}  // namespace kelpa
