/*
 * Stores pixels row by row in one vector; reads outside it give clear and writes there are
 * dropped. Writing does not raise the version, so Apply must follow.
 */
#include "platform/core/texture.h"

namespace kelpa {

Texture::Texture(int width, int height, Color fill)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

void Texture::SetPixels(std::vector<Color> pixels) {
  // A wrong length is ignored, keeping the width times height size that indexing relies on.
  if (pixels.size() == pixels_.size()) pixels_ = std::move(pixels);
}

}  // namespace kelpa
