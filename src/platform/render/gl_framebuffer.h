#pragma once
// An offscreen target: an RGBA8 colour texture and, when asked, a depth buffer. The renderer
// draws each frame into one of these, so a screenshot reads the finished frame at any time and
// the headless run renders at the requested size without a visible window.

#include <epoxy/gl.h>

#include <string>

namespace kelpa {

class GlFramebuffer {
 public:
  GlFramebuffer() = default;
  ~GlFramebuffer();
  GlFramebuffer(const GlFramebuffer&) = delete;
  GlFramebuffer& operator=(const GlFramebuffer&) = delete;

  // (Re)creates the buffers; false with `error` set when the driver refuses the combination.
  bool Create(int width, int height, bool depth, std::string* error);
  void Bind() const;
  GLuint framebuffer() const { return fbo_; }
  GLuint colorTexture() const { return color_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace kelpa
