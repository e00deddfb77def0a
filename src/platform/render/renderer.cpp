/*
 * Gives renderers a shared way to save RGBA frames: WritePngFile does the work with four channels,
 * and a failure is logged here.
 */
#include "platform/render/renderer.h"

#include "platform/core/log.h"
#include "platform/render/png_file.h"

namespace kelpa {

bool Renderer::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                        bool bottomUp) {
  std::string error;
  if (!WritePngFile(path, width, height, 4, rgba, bottomUp, &error)) {
    Log::Error("Screenshot " + path + " not written: " + error);
    return false;
  }
  return true;
}

}  // namespace kelpa
