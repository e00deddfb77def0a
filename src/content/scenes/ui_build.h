#pragma once
// Small builders the screens share: an object placed in design pixels under a parent, and a sprite.

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/ui_sprite.h"

namespace kelpa {

GameObject* MakeObject(const std::string& name, GameObject* parent, Vec2 pos);
UISprite* MakeSprite(const std::string& name, GameObject* parent, Vec2 pos, int w, int h,
                     const std::string& sprite, Color color, int depth);

}  // namespace kelpa
