#pragma once
// Builders' shorthand for the test scenes' widgets.

#include <functional>
#include <string>

namespace kelpa {
class GameObject;
class UIButton;
class UILabel;
}  // namespace kelpa

namespace kelpa::e2e {

GameObject* MakeRoot(const std::string& name);
UILabel* MakeLabel(GameObject* parent, const std::string& name, const std::string& text);
UIButton* MakeButton(GameObject* parent, const std::string& name, std::function<void()> onClick);

}  // namespace kelpa::e2e
