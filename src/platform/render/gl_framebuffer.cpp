/*
 * Creates, binds and frees an offscreen colour texture with an optional depth buffer. Create drops
 * what the object held, builds the new buffers and leaves them bound; Bind selects them again
 * later and sets the viewport to their full size. The GL context must be current for all of it,
 * the destructor included.
 */
#include "platform/render/gl_framebuffer.h"

namespace kelpa {

GlFramebuffer::~GlFramebuffer() {
  Release();
}

void GlFramebuffer::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool GlFramebuffer::Create(int width, int height, bool depth, std::string* error) {
  // glTexStorage2D gives a texture a fixed size for life, so a new size needs new objects.
  Release();
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width_, height_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  if (depth) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    // The message is built before Release, which zeroes width_ and height_.
    if (error) {
      *error = "the GL driver refused a " + std::to_string(width_) + " x " + std::to_string(height_) +
               " frame buffer (status " + std::to_string(status) + ")";
    }
    Release();
    return false;
  }
  return true;
}

void GlFramebuffer::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

}  // namespace kelpa
