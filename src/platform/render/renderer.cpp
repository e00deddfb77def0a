#include "platform/render/renderer.h"

// The one translation unit that carries stb_image_write's code.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/core/log.h"

namespace kelpa {

bool Renderer::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                        bool bottomUp) {
  const size_t stride = static_cast<size_t>(width) * 4;
  if (width <= 0 || height <= 0 || rgba.size() < stride * static_cast<size_t>(height)) {
    Log::Error("Screenshot " + path + " not written: no pixels");
    return false;
  }
  const uint8_t* first = bottomUp ? rgba.data() + stride * static_cast<size_t>(height - 1) : rgba.data();
  const int step = bottomUp ? -static_cast<int>(stride) : static_cast<int>(stride);
  if (!stbi_write_png(path.c_str(), width, height, 4, first, step)) {
    Log::Error("Screenshot " + path + " not written: the file can't be created");
    return false;
  }
  return true;
}

}  // namespace kelpa
