#pragma once

#include <string>

namespace kelpa {

class GameObject;

// The object's path from its root, names joined by '/' ("ScoreBoardPlayer/Name").
std::string ObjectPath(const GameObject* obj);

}  // namespace kelpa
