#pragma once
// Taps and keys as a player gives them: through the pointers' hit tests and the input devices.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/input/input_events.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_input.h"

namespace kelpa {

class PlayerInput {
 public:
  ~PlayerInput() { InputDevices::ReleaseAll(); }

  void Tap(const std::string& path) {
    GameObject* o = GameObject::Find(path);
    UIButton* b = o ? o->GetComponent<UIButton>() : nullptr;
    ASSERT_NE(b, nullptr) << path;
    const Rect r = b->HitRect();
    TapAt({r.x + r.width / 2, r.y + r.height / 2});
  }
  void TapAt(Vec2 screen) {
    pointers.PointerDown(0, screen);
    pointers.PointerUp(0, screen);
  }
  static void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = e.key.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    InputDevices::HandleEvent(e);
    e.type = e.key.type = SDL_KEYUP;
    InputDevices::HandleEvent(e);
  }

  UIInput pointers;
};

}  // namespace kelpa
