/*
 * Reads frames back without stalling the renderer: Request scales the source into target_ and
 * starts a copy into one of two pixel buffers, and Take later maps the oldest one queued. queued_
 * holds buffer indices in request order, and next_ alternates between them. A change of size goes
 * through Resize, which discards frames not yet taken.
 */
#include "platform/render/gl_frame_capture.h"

#include <cstring>
#include <string>

#include "platform/core/log.h"

namespace kelpa {

GlFrameCapture::~GlFrameCapture() {
  Reset();
}

void GlFrameCapture::Reset() {
  // Both buffers are created together, so testing the first is enough. The context must be current
  // when they exist.
  if (pbos_[0]) glDeleteBuffers(2, pbos_.data());
  pbos_ = {0, 0};
  queued_.clear();
  width_ = height_ = 0;
}

bool GlFrameCapture::Resize(int width, int height) {
  Reset();
  std::string error;
  if (!target_.Create(width, height, false, &error)) {
    Log::Error("video capture at " + std::to_string(width) + " x " + std::to_string(height) + ": " + error);
    return false;
  }
  glGenBuffers(2, pbos_.data());
  for (GLuint pbo : pbos_) {
    glBindBuffer(GL_PIXEL_PACK_BUFFER, pbo);
    glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(width) * height * 4, nullptr, GL_STREAM_READ);
  }
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  width_ = width;
  height_ = height;
  return glGetError() == GL_NO_ERROR;
}

bool GlFrameCapture::Request(const GlFramebuffer& source, int width, int height) {
  if ((width != width_ || height != height_) && !Resize(width, height)) return false;
  // Two in flight at most: a third request reuses the oldest buffer, whose frame is then lost.
  if (queued_.size() == pbos_.size()) queued_.pop_front();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.framebuffer());
  glBlitFramebuffer(0, 0, source.width(), source.height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer());
  glBindBuffer(GL_PIXEL_PACK_BUFFER, pbos_[static_cast<size_t>(next_)]);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // With a pack buffer bound, the null pointer means offset 0 in it, and the call can return
  // before the pixels arrive. Rows come bottom first.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  queued_.push_back(next_);
  next_ = (next_ + 1) % static_cast<int>(pbos_.size());
  return glGetError() == GL_NO_ERROR;
}

bool GlFrameCapture::Take(std::vector<uint8_t>& rgba, bool wait) {
  // Without `wait`, the newest request is left alone, since mapping it could block until the GPU
  // finishes. Pass `wait` to drain the last frame.
  if (queued_.empty() || (!wait && queued_.size() < 2)) return false;
  const int index = queued_.front();
  queued_.pop_front();
  const size_t bytes = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  glBindBuffer(GL_PIXEL_PACK_BUFFER, pbos_[static_cast<size_t>(index)]);
  const void* mapped =
      glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
  bool ok = mapped != nullptr;
  if (ok) {
    rgba.resize(bytes);
    std::memcpy(rgba.data(), mapped, bytes);
    glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
  }
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  // On a failed map the frame is already off the queue and `rgba` is unchanged.
  return ok;
}

}  // namespace kelpa
