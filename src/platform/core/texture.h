#pragma once
// A CPU-side RGBA texture with pixel access; the renderer uploads it when its version changes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace kelpa {

class Texture {
 public:
  Texture(int width, int height, Color fill = Color::White());
  int width() const { return width_; }
  int height() const { return height_; }
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  const std::vector<Color>& Pixels() const { return pixels_; }
  void SetPixels(std::vector<Color> pixels);
  // Marks the pixels as changed so the renderer uploads them again.
  void Apply() { ++version_; }
  uint64_t version() const { return version_; }
  std::string name;
  bool repeat = true;    // wrap (true) or clamp at the edges
  bool filtered = true;  // bilinear (true) or nearest

 private:
  int width_, height_;
  std::vector<Color> pixels_;
  uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace kelpa
