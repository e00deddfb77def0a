#pragma once
// The ride-end blur: the finished scene view blurred at half size and laid back over itself by
// a weight, before the UI is drawn (the UI stays sharp).

#include <string>

#include "platform/render/gl_framebuffer.h"
#include "platform/render/gl_program.h"

namespace kelpa {

class GlBlur {
 public:
  GlBlur() = default;
  ~GlBlur();
  GlBlur(const GlBlur&) = delete;
  GlBlur& operator=(const GlBlur&) = delete;

  // Once, with the context current. False with `error` set on failure.
  bool Build(std::string* error);
  // Follows the frame's size (the blur works at half of it).
  bool Resize(int frameWidth, int frameHeight, std::string* error);
  // Blends the blurred frame over `frame`: weight 0 leaves it, 1 replaces it. Leaves `frame` bound.
  void Apply(const GlFramebuffer& frame, float weight);

 private:
  GlFramebuffer a_, b_;
  GlProgram blur_, copy_;
  GLint step_ = -1, alpha_ = -1;
  GLuint emptyVao_ = 0;  // the passes make their triangle from gl_VertexID
};

}  // namespace kelpa
