/*
 * Copies the clamped value into a child sprite's fill on Start, on each Update and inside Set,
 * which then runs onChange.
 */
#include "platform/ui/ui_progress_bar.h"

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/ui/ui_sprite.h"

namespace kelpa {

void UIProgressBar::Set(float v) {
  if (v == value) return;
  value = v;
  ShowValue();
  // Saved and put back, so a handler that sets another bar finds this one in `current` again
  // afterwards.
  UIProgressBar* previous = current;
  current = this;
  onChange.Invoke();
  current = previous;
}

float UIProgressBar::FillAmount() const {
  return math::Clamp01(value);
}

void UIProgressBar::Start() {
  ShowValue();
}

// The value is a public field: code may write it directly.
void UIProgressBar::Update() {
  ShowValue();
}

void UIProgressBar::ShowValue() {
  if (foreground.empty() || !gameObject()) return;
  if (Transform* t = transform().Find(foreground)) {
    if (auto* sprite = t->gameObject()->GetComponent<UISprite>()) sprite->fillAmount = FillAmount();
  }
}

}  // namespace kelpa
