#pragma once
// A texture stretched over the widget's rectangle.

#include "platform/core/texture.h"
#include "platform/ui/ui_widget.h"

namespace kelpa {

class UITexture : public ComponentT<UITexture, UIWidget> {
 public:
  TexturePtr texture;
  Rect uvRect{0, 0, 1, 1};  // part of the texture drawn, in 0..1 texture coordinates
};

}  // namespace kelpa
