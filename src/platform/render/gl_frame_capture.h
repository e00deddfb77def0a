#pragma once
// Frames for the video recorder: the finished frame scaled down on the GPU into a small target and
// read into one of two pixel buffers, so the copy to memory happens while the next frame draws and
// the game never waits for the GPU. A frame is taken one frame after it was requested.

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/render/gl_framebuffer.h"

namespace kelpa {

class GlFrameCapture {
 public:
  GlFrameCapture() = default;
  ~GlFrameCapture();
  GlFrameCapture(const GlFrameCapture&) = delete;
  GlFrameCapture& operator=(const GlFrameCapture&) = delete;

  // Scales `source` to width x height and starts its read-back. False when the driver refuses.
  bool Request(const GlFramebuffer& source, int width, int height);
  // The oldest requested frame as RGBA rows, bottom row first: once a newer one was requested,
  // or at once (waiting for the GPU) when `wait`. False when there is none to take.
  bool Take(std::vector<uint8_t>& rgba, bool wait);
  void Reset();

 private:
  bool Resize(int width, int height);

  GlFramebuffer target_;
  std::array<GLuint, 2> pbos_{0, 0};
  std::deque<int> queued_;  // pixel buffers holding requested frames, oldest first
  int next_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace kelpa
