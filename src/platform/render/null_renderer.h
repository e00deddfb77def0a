#pragma once
// A renderer that draws nothing, for tests: it keeps the screen size (1280 x 720 unless told
// otherwise), counts presented frames and writes screenshots of one plain colour.

#include <cstdint>
#include <string>

#include "platform/render/renderer.h"

namespace kelpa {

class NullRenderer : public Renderer {
 public:
  bool Init(const RendererConfig& config) override;
  bool Screenshot(const std::string& pngPath) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Resize(int width, int height) override;
  const char* Name() const override { return "null"; }
  void Present() override { ++frames_; }

  int64_t FramesPresented() const { return frames_; }

 private:
  int width_ = 1280;
  int height_ = 720;
  int64_t frames_ = 0;
};

}  // namespace kelpa
