#pragma once
// Pixel-space quads over the finished scene: the UI toolkit's and the immediate-mode pass's,
// drawn in the order given, one draw call per run of quads with one texture.

#include <functional>
#include <string>
#include <vector>

#include "platform/render/gl_batch.h"
#include "platform/render/gl_program.h"
#include "platform/render/ui_draw_list.h"

namespace kelpa {

class GlScreenPass {
 public:
  // Once, with the context current. False with `error` set on failure.
  bool Build(std::string* error);
  // Into the bound frame buffer of width x height pixels, with blending already set;
  // `textureOf` gives a quad texture's GL name (uploading it when it changed).
  void Draw(const std::vector<UiQuad>& quads, int width, int height,
            const std::function<GLuint(const TexturePtr&)>& textureOf, GlBatch& batch);

 private:
  GlProgram program_;
  GLint screenSize_ = -1;
};

}  // namespace kelpa
