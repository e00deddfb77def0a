/*
 * Creates named objects under a parent and fills in a sprite's fields; MakeSprite places its
 * object through MakeObject.
 */
#include "content/scenes/ui_build.h"

namespace kelpa {

// The position counts from the parent's centre, and the parent is dereferenced, so it must not be
// null.
GameObject* MakeObject(const std::string& name, GameObject* parent, Vec2 pos) {
  GameObject* obj = GameObject::Create(name, &parent->transform);
  obj->transform.localPosition = Vec3(pos, 0);
  return obj;
}

UISprite* MakeSprite(const std::string& name, GameObject* parent, Vec2 pos, int w, int h,
                     const std::string& sprite, Color color, int depth) {
  auto* s = MakeObject(name, parent, pos)->AddComponent<UISprite>();
  s->spriteName = sprite;
  s->width = w;
  s->height = h;
  s->color = color;
  s->depth = depth;
  return s;
}

}  // namespace kelpa
