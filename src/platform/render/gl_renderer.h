#pragma once
// The OpenGL ES 3.0 renderer: every active camera (lowest depth first) in its view rectangle,
// opaque meshes, the sky (with the scene's SkyBackdrop), then transparent ones, particles and
// line ribbons, back to front; then the ride-end blur (by the scene's PostProcessVolume weights),
// the UI quads and the immediate-mode pass. The frame is drawn into a frame buffer of the
// drawable's size, shown in the window (or kept, headless, and finished before the next frame is
// drawn) and read back for screenshots.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/ui_draw_list.h"
#include "platform/render/window.h"

namespace kelpa {

class GlRendererState;

class GlRenderer : public Renderer {
 public:
  // headless: SDL's offscreen driver and a hidden window; nothing is shown, everything is drawn.
  explicit GlRenderer(bool headless);
  ~GlRenderer() override;

  bool Init(const RendererConfig& config) override;
  bool Screenshot(const std::string& pngPath) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Resize(int width, int height) override;
  const char* Name() const override { return headless_ ? "gles-offscreen" : "gles"; }

  void PollEvents() override;
  void Render() override;
  void DrawUI() override;
  void DrawGUI() override;
  void Present() override;
  void OnSceneLoaded() override;
  void OnObjectDestroyed(GameObject* obj) override;
  bool RequestFrame(int width, int height) override;
  bool TakeFrame(std::vector<uint8_t>& rgba, bool wait) override;

  // Where this frame's UI quads come from (the UI toolkit's drawer); none until it is set.
  void SetUiSource(std::function<void(std::vector<UiQuad>&)> source) { uiSource_ = std::move(source); }
  Window& window() { return window_; }

  // The finished frame as RGBA rows, bottom row first; false before Init.
  bool ReadPixels(std::vector<uint8_t>& rgba) const;
  // GPU mesh uploads so far (a mesh goes up again only when it changed).
  uint64_t MeshUploads() const;
  // GPU copies of meshes and textures held now.
  size_t CachedMeshes() const;
  size_t CachedTextures() const;

 private:
  bool headless_;
  bool ready_ = false;
  int width_ = 1280, height_ = 720;
  Window window_;
  std::unique_ptr<GlRendererState> gl_;
  std::function<void(std::vector<UiQuad>&)> uiSource_;
  std::vector<UiQuad> uiQuads_;
};

// Compiles and links a program from sources (needs a current context); false with a message
// naming the shader and the driver's log. Exposed so start-up checks and tests can use it.
bool CompileGlProgram(const std::string& name, const std::string& vertexSource,
                      const std::string& fragmentSource, std::string* error);

}  // namespace kelpa
