#pragma once
// A running engine with a UI root on a 1280 x 720 screen, and helpers to build widgets on it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"

namespace kelpa {

class UIFixture : public ::testing::Test {
 protected:
  UIFixture() {
    Screen::SetSize(1280, 720);
    Localization::Clear();
    root = GameObject::Create("UI Root");
    root->AddComponent<UIRoot>();
  }
  ~UIFixture() override {
    engine.DestroyAll();
    Screen::SetSize(1280, 720);
    Localization::Clear();
  }

  // An object with a sprite of w x h design pixels at a design position under `parent` (the root).
  UISprite* MakeSprite(const std::string& name, Vec2 pos, int w = 100, int h = 100, int depth = 0,
                       GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, &(parent ? parent : root)->transform);
    go->transform.localPosition = Vec3(pos, 0);
    auto* sprite = go->AddComponent<UISprite>();
    sprite->width = w;
    sprite->height = h;
    sprite->depth = depth;
    return sprite;
  }

  // A sprite button whose events are written to `log` as "<name>+" (press), "<name>-" (release)
  // and "<name>!" (click).
  UIButton* MakeButton(const std::string& name, Vec2 pos, int w = 100, int h = 100, int depth = 0,
                       GameObject* parent = nullptr) {
    GameObject* go = MakeSprite(name, pos, w, h, depth, parent)->gameObject();
    auto* button = go->AddComponent<UIButton>();
    button->onPress.Add([this, name] { log.push_back(name + "+"); });
    button->onRelease.Add([this, name] { log.push_back(name + "-"); });
    button->onClick.Add([this, name] { log.push_back(name + "!"); });
    return button;
  }

  // Screen pixels of a design position.
  static Vec2 At(Vec2 design) { return UIRoot::DesignToScreen(design); }

  Engine engine;
  GameObject* root = nullptr;
  std::vector<std::string> log;
};

}  // namespace kelpa
