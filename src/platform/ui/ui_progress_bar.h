#pragma once
// A bar showing a value: 0 empty, 1 full; above 1 the bar stays full (the value is kept as given,
// the game reads it back). onChange reports each change, with `UIProgressBar::current` the bar.

#include <string>

#include "platform/core/component.h"
#include "platform/ui/ui_event.h"

namespace kelpa {

class UIProgressBar : public ComponentT<UIProgressBar> {
 public:
  float value = 0;
  UIEvent onChange;
  // Path of a child UISprite whose fillAmount follows FillAmount(); empty: none.
  std::string foreground;

  static inline UIProgressBar* current = nullptr;

  // Reports when the value changes.
  void Set(float v);
  // The part drawn: the value clamped to 0..1.
  float FillAmount() const;

  void Start() override;
  void Update() override;

 private:
  void ShowValue();
};

}  // namespace kelpa
