// The pilot's fingers on the ride buttons: holds, releases and taps through the buttons' own events,
// and which direction button runs with the wave.

#include "app/bot_pilot.h"
#include "platform/core/time.h"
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

void Pilot::Set(Finger& f, bool held, bool click) {
  if (f.held == held) return;
  f.held = held;
  if (hands_) {
    f.hand.Want(held, click, Time::timeAsDouble(), hands_->Error(), hands_->limits());
    return;
  }
  UIButton* b = f.button.Get();
  if (!b) return;
  if (held) {
    b->Press();
  } else {
    b->Release();
    if (click) b->Click();
  }
}

// A down: press; a finger that is down comes up and clicks, as a tap does.
void Pilot::Tap(Finger& f) {
  Set(f, !f.held, f.held);
}

void Pilot::MoveFingers() {
  if (!hands_) return;
  const double now = Time::timeAsDouble();
  for (Finger* f : {&a_, &b_, &left_, &right_}) f->hand.Apply(now, f->button.Get());
}

void Pilot::LetGo(bool now) {
  for (Finger* f : {&a_, &b_, &left_, &right_}) {
    if (hands_ && now) {
      f->hand.Drop(f->button.Get());
      f->held = false;
    }
    Set(*f, false);
  }
}

}  // namespace kelpa::bot
