#pragma once
// The switch of the instruction prompts ("InstButton"): its labels "InstButton/ON" and
// "InstButton/OFF" say which way it stands. It reads the stored "ShowPractice" into
// Global::showPractice when its scene starts and stores every change.

#include "platform/core/component.h"

namespace kelpa {

class InstButton : public ComponentT<InstButton> {
 public:
  void Start() override;
  void OnButton();

 private:
  void ShowState();
};

}  // namespace kelpa
