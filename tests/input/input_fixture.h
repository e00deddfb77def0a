#pragma once
// A ride-like scene for the input tests: the recorder's object first (it must step before the
// input manager), the four ride buttons bound to the handlers, then the input manager. The clock
// runs at 50 frames a second, so every frame is exactly one fixed step.
// Each test starts with the scene loaded and started.

#include <gtest/gtest.h>

#include <string>

#include "game_test_env.h"
#include "input/input_manager.h"
#include "input/input_recorder.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_sprite.h"

namespace kelpa::test {

inline constexpr const char* kInputScene = "InputRide";

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::SetTargetFrameRate(50);
    Engine::RegisterScene(kInputScene, [] { BuildRide(); });
    Reload();
  }

  static void BuildRide() {
    GameObject::Create("InputRecorder")->AddComponent<InputRecorder>();
    for (const char* name : {"BtnLeft", "BtnRight", "BtnA", "BtnB"}) {
      GameObject* b = GameObject::Create(name);
      b->AddComponent<UISprite>();
      b->AddComponent<UIButton>();
    }
    InputManager::BindButtons();
    GameObject::Create("InputManager")->AddComponent<InputManager>();
  }

  static UIButton* Button(const char* name) { return GameObject::Find(name)->GetComponent<UIButton>(); }
  void Steps(int n) { engine.RunFrames(n); }
  // Loads the scene afresh and runs its first frame, where it starts (and the input manager lets go
  // of the buttons).
  void Reload() {
    ASSERT_TRUE(engine.LoadSceneNow(kInputScene));
    Steps(1);
  }

  GameTestEnv env;
  InputReset inputReset;
  Engine engine;
};

}  // namespace kelpa::test
