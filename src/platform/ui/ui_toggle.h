#pragma once
// An on/off button: a click flips `value`. onChange reports the value at Start (once, even when
// nothing changed: screens fill their settings from that first report) and then on every change.
// During the report `UIToggle::current` is the toggle that reports.

#include <string>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event.h"

namespace kelpa {

class UIToggle : public ComponentT<UIToggle, UIButton> {
 public:
  bool value = false;
  UIEvent onChange;
  // Path of a child object shown (active) while the toggle is on; empty: none.
  std::string activeSprite;

  static inline UIToggle* current = nullptr;

  // Reports only when the value changes; before Start the value is taken silently and Start reports it.
  void Set(bool on);

  void Awake() override;
  void Start() override;

 protected:
  void OnClicked() override { Set(!value); }

 private:
  void ShowState();
  void Report();

  bool reported_ = false;  // the Start report went out
};

}  // namespace kelpa
