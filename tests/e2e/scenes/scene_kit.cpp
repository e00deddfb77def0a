/*
 * Builds a test scene's objects one at a time: a root carrying UIRoot, then labels and buttons
 * hung under the transform of an object passed in, so the parent has to exist first.
 */
#include "scenes/scene_kit.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"

namespace kelpa::e2e {

GameObject* MakeRoot(const std::string& name) {
  GameObject* root = GameObject::Create(name);
  root->AddComponent<UIRoot>();
  return root;
}

UILabel* MakeLabel(GameObject* parent, const std::string& name, const std::string& text) {
  GameObject* o = GameObject::Create(name, &parent->transform);
  auto* label = o->AddComponent<UILabel>();
  label->text = text;
  return label;
}

UIButton* MakeButton(GameObject* parent, const std::string& name, std::function<void()> onClick) {
  GameObject* o = GameObject::Create(name, &parent->transform);
  o->AddComponent<UIWidget>();
  auto* button = o->AddComponent<UIButton>();
  // An empty function adds no listener, so a button can be made without an action.
  if (onClick) button->onClick.Add(std::move(onClick));
  return button;
}

}  // namespace kelpa::e2e
