#pragma once
// The one writer of PNG files (screenshots, charts and previews).

#include <cstdint>
#include <string>
#include <vector>

namespace kelpa {

// Writes `height` rows of `width` 8-bit pixels of `channels` (3: RGB, 4: RGBA) bytes each, top row
// first unless bottomUp (GL reads bottom-up). False with `error` set when there are too few
// pixels or the file can't be created.
bool WritePngFile(const std::string& path, int width, int height, int channels,
                  const std::vector<uint8_t>& pixels, bool bottomUp, std::string* error);

}  // namespace kelpa
