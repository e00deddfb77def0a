#include "platform/render/null_renderer.h"

#include <vector>

#include "platform/core/gui.h"

namespace kelpa {

bool NullRenderer::Init(const RendererConfig& config) {
  Resize(config.width, config.height);
  return true;
}

void NullRenderer::Resize(int width, int height) {
  Screen::SetSize(width, height);
  width_ = Screen::width();
  height_ = Screen::height();
}

bool NullRenderer::Screenshot(const std::string& pngPath) {
  // Opaque mid grey: plainly not a picture of the scene, yet visible in any viewer.
  std::vector<uint8_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = pixels[i + 1] = pixels[i + 2] = 128;
    pixels[i + 3] = 255;
  }
  return WritePng(pngPath, width_, height_, pixels);
}

}  // namespace kelpa
