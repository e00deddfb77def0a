#pragma once
// The drawing back end as the engine sees it: a system in the frame (Render draws the scene,
// DrawUI the UI toolkit, DrawGUI the immediate-mode pass, Present shows the frame). The GLES
// renderer draws into an SDL window or the offscreen driver; the null renderer draws nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace kelpa {

struct RendererConfig {
  int width = 1280;  // drawable size in pixels
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "KELPA Pro Surf";
};

class Renderer : public EngineSystem {
 public:
  // Once, before the first frame. False when no context could be made (the reason is logged).
  virtual bool Init(const RendererConfig& config) = 0;
  // Writes the last presented frame as a PNG. False (and a log line naming the path) on failure.
  virtual bool Screenshot(const std::string& pngPath) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // The drawable area changed size (window resize); keeps Screen in step.
  virtual void Resize(int width, int height) = 0;
  virtual const char* Name() const = 0;

  // For the video recorder, after Present: starts reading back the frame just drawn, scaled on
  // the GPU to width x height. False when this renderer draws no frames.
  virtual bool RequestFrame(int /*width*/, int /*height*/) { return false; }
  // The oldest requested frame (RGBA rows, bottom row first) once a newer one was requested, or
  // at once when `wait`; false when there is none.
  virtual bool TakeFrame(std::vector<uint8_t>& /*rgba*/, bool /*wait*/) { return false; }

 protected:
  // Writes 8-bit RGBA rows, top row first unless bottomUp (GL reads bottom-up).
  static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                       bool bottomUp = false);
};

}  // namespace kelpa
