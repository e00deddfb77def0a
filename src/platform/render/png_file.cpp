/*
 * Checks a pixel buffer's size and writes it as a PNG through stb_image_write, with failures
 * reported as false plus an optional message.
 */
#include "platform/render/png_file.h"

// The one translation unit that carries stb_image_write's code.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cassert>

namespace kelpa {

bool WritePngFile(const std::string& path, int width, int height, int channels,
                  const std::vector<uint8_t>& pixels, bool bottomUp, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  assert(channels == 3 || channels == 4);
  const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
  if (width <= 0 || height <= 0 || pixels.size() < stride * static_cast<size_t>(height))
    return fail("no pixels");
  // For bottom-up pixels the writer starts at the last row and steps backwards, so nothing is
  // copied. At 2 x 3 with 4 channels the stride is 8 and the rows are read from bytes 16, 8 and 0.
  const uint8_t* first = bottomUp ? pixels.data() + stride * static_cast<size_t>(height - 1) : pixels.data();
  const int step = bottomUp ? -static_cast<int>(stride) : static_cast<int>(stride);
  if (!stbi_write_png(path.c_str(), width, height, channels, first, step)) {
    return fail("the file can't be created");
  }
  return true;
}

}  // namespace kelpa
