/*
 * Builds the path from the object upward, putting each parent's name in front until there is no
 * parent; obj must not be null.
 */
#include "app/object_path.h"

#include "platform/core/game_object.h"

namespace kelpa {

std::string ObjectPath(const GameObject* obj) {
  std::string path = obj->name;
  for (const Transform* t = obj->transform.Parent(); t; t = t->Parent()) {
    path = t->gameObject()->name + "/" + path;
  }
  return path;
}

}  // namespace kelpa
