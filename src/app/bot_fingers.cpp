// The pilot's fingers on the ride buttons: holds, releases and taps through the buttons' own events,
// and which direction button runs with the wave.

#include "app/bot_pilot.h"
#include "platform/ui/ui_button.h"
#include "surfer/player_physic.h"

namespace kelpa::bot {
namespace {

UIButton* ButtonNamed(const char* name) {
  GameObject* obj = GameObject::Find(name);
  return obj ? obj->GetComponent<UIButton>() : nullptr;
}

}  // namespace

void Pilot::FindButtons() {
  a_.button = ButtonNamed("BtnA");
  b_.button = ButtonNamed("BtnB");
  left_.button = ButtonNamed("BtnLeft");
  right_.button = ButtonNamed("BtnRight");
}

int Pilot::AgainstDir() const {
  return view_.pp().waveDirectionLeft ? 1 : -1;
}

Pilot::Finger& Pilot::With() {
  return view_.pp().waveDirectionLeft ? left_ : right_;
}

Pilot::Finger& Pilot::Against() {
  return view_.pp().waveDirectionLeft ? right_ : left_;
}

void Pilot::Set(Finger& f, bool held) {
  if (f.held == held) return;
  UIButton* b = f.button.Get();
  f.held = held;
  if (!b) return;
  if (held) {
    b->Press();
  } else {
    b->Release();
  }
}

// A down: press; a finger that is down comes up and clicks, as a tap does.
void Pilot::Tap(Finger& f) {
  if (!f.held) {
    Set(f, true);
    return;
  }
  Set(f, false);
  if (UIButton* b = f.button.Get()) b->Click();
}

void Pilot::LetGo() {
  Set(a_, false);
  Set(b_, false);
  Set(left_, false);
  Set(right_, false);
}

}  // namespace kelpa::bot
