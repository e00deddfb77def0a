#pragma once
// Text rasterised into textures: white glyphs on clear (the quad's colour tints them), one line per
// "\n", each line placed by the alignment. A texture is made once per (text, size, boldness,
// alignment) and handed out again while it keeps being asked for. Main thread only.

#include <cstddef>
#include <string_view>

#include "platform/core/texture.h"
#include "platform/ui/ui_label.h"

namespace kelpa {

class FontTextCache {
 public:
  // The text at a pixel size (em height), or null for empty text or when no font is there.
  static TexturePtr Get(std::string_view text, int pixelSize, bool bold, UIAlignment alignment);
  // Ends a frame: textures not asked for in the last kKeepFrames frames are dropped.
  static void EndFrame();
  static size_t Size();
  static void Clear();

  static constexpr int kKeepFrames = 60;
};

}  // namespace kelpa
