#pragma once
// The SDL2 window with its OpenGL ES 3.0 context (loaded through libepoxy), or a hidden window of
// SDL's offscreen driver when headless (a real context with no display: Mesa's llvmpipe through
// EGL). Its event pump hands every event to the input hook first and turns window events into
// the engine's resize, pause, focus and quit.

#include <functional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace kelpa {

class Window {
 public:
  struct Options {
    int width = 1280;
    int height = 720;
    std::string title = "KELPA Pro Surf";
    bool fullscreen = false;
    bool vsync = true;
    bool headless = false;  // SDL's offscreen driver, a hidden window, no vsync
  };
  // True when the hook used the event. Window, quit and app events reach the window all the same.
  using EventHook = std::function<bool(const SDL_Event&)>;

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Starts SDL's video, opens the window and makes its GLES 3.0 context current. On failure
  // returns false with `error` naming the cause and what to install or set.
  bool Open(const Options& options, std::string* error);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }
  bool headless() const { return headless_; }

  // Handles every pending event; called once per frame.
  void PumpEvents();
  void SwapBuffers();
  // Makes this window's context the current one (before GL objects are freed).
  void MakeCurrent();
  void ToggleFullscreen();
  bool IsFullscreen() const;
  // Size of the drawable area in pixels (larger than the window's size on a high-DPI screen).
  void DrawableSize(int* width, int* height) const;
  // Pixels per window unit, for turning mouse and touch positions into drawable pixels.
  float PixelScale() const;
  // Hidden or minimised: nothing is seen, so the frame need not be shown.
  bool Hidden() const { return hidden_; }

  void SetEventHook(EventHook hook) { eventHook_ = std::move(hook); }
  void SetAfterEventsHook(std::function<void()> hook) { afterEvents_ = std::move(hook); }
  // Called with the new drawable size when it changes.
  void SetResizeHandler(std::function<void(int, int)> handler) { onResize_ = std::move(handler); }

 private:
  void HandleWindowEvent(const SDL_Event& e);
  void SetHidden(bool hidden);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool videoStarted_ = false;
  bool headless_ = false;
  bool hidden_ = false;
  bool focused_ = true;
  EventHook eventHook_;
  std::function<void()> afterEvents_;
  std::function<void(int, int)> onResize_;
};

}  // namespace kelpa
