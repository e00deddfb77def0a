/*
 * Plays random input from one seeded stream. PollEvents does nothing until the frame in
 * nextAction_; then it draws the next gap, lets go of a held button and acts on one chosen by
 * PickButton. At most one button is held between actions, known by its path and not by a pointer.
 * The draws come in a fixed order (gap, button, hold), so one added among them shifts those that
 * follow for the same seed.
 */
#include "app/monkey.h"

#include <string>
#include <vector>

#include "app/object_path.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/ui_button.h"

namespace kelpa {
namespace {

constexpr int kFewestFrames = 3;  // between two actions: faster than a person, slower than nothing
constexpr int kMostFrames = 45;

bool IsRideButton(const std::string& name) {
  return name == "BtnLeft" || name == "BtnRight" || name == "BtnA" || name == "BtnB";
}

void Say(int64_t frame, const char* what, const std::string& path) {
  Log::Info("monkey: frame " + std::to_string(frame) + " " + what + " " + path);
}

}  // namespace

UIButton* Monkey::PickButton() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  std::vector<UIButton*> buttons;
  for (GameObject* o : engine->Objects()) {
    if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
    if (UIButton* b = o->GetComponent<UIButton>(); b && b->IsHittable()) buttons.push_back(b);
  }
  if (buttons.empty()) return nullptr;
  // Both ends of the range are included, hence the minus 1. An empty list must be turned away
  // first, or size() - 1 would wrap around.
  return buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(random_)];
}

void Monkey::PollEvents() {
  const int64_t frame = Time::frameCount();
  if (frame < nextAction_) return;
  nextAction_ = frame + std::uniform_int_distribution<int>(kFewestFrames, kMostFrames)(random_);
  if (!heldPath_.empty()) {
    // Looked up again: a scene load may have taken the button away since it went down.
    if (GameObject* o = GameObject::Find(heldPath_)) {
      if (UIButton* b = o->GetComponent<UIButton>(); b && b->IsPressed()) {
        b->Release();
        Say(frame, "release", heldPath_);
      }
    }
    heldPath_.clear();
  }
  UIButton* button = PickButton();
  if (!button) return;
  const std::string path = ObjectPath(button->gameObject());
  ++taps_;
  // The 0.6 draw is made for ride buttons alone, since && stops before it for the others.
  if (IsRideButton(button->gameObject()->name) && std::bernoulli_distribution(0.6)(random_)) {
    button->Press();
    heldPath_ = path;
    Say(frame, "press", path);
    return;
  }
  // Logged before the click, so whatever the click causes follows it in the log.
  Say(frame, "tap", path);
  button->Press();
  button->Release();
  button->Click();
}

}  // namespace kelpa
