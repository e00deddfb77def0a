/*
 * Brings up SDL's video, then a window, then its GL context, and takes them down in reverse. Open
 * starts from a closed state and sends every failure through Close, so a failed attempt leaves
 * nothing behind. PumpEvents then drains SDL's queue, shows each event to the hook and passes what
 * concerns the window to the running engine, the resize handler or the full screen switch. hidden_
 * and focused_ keep the last state seen, so a repeated event is not told to the engine twice.
 */
#include "platform/render/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace kelpa {
namespace {

constexpr const char* kInstallGles =
    "install libgles2, libegl1, libegl-mesa0 and libgl1-mesa-dri (tools/install-deps)";

// SDL gives an empty string when it recorded no error; the fallback words keep the messages from
// showing empty brackets.
std::string SdlError() {
  const char* e = SDL_GetError();
  return e && *e ? e : "no reason given";
}

// Tells whether a desktop is named in the environment, not whether it answers. Open uses it to
// word a failure that has already happened.
bool DisplayLikely() {
  return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
}

}  // namespace

Window::~Window() {
  Close();
}

bool Window::Open(const Options& options, std::string* error) {
  Close();
  headless_ = options.headless;
  // The reason is a finished string before Close runs, so SDL calls made during the teardown can't
  // change the error it quotes.
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    Close();
    return false;
  };
  // The app handles SIGINT and SIGTERM itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The hint outlives SDL's video: a window after a headless run must not stay offscreen.
  if (headless_) {
    // The override priority is needed because SDL lets an environment variable of the hint's name
    // win over a hint of lower priority.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (headless_) {
      return fail("SDL's offscreen video driver didn't start (" + SdlError() +
                  "): it needs libsdl2 built with its " + "offscreen driver and EGL; " + kInstallGles);
    }
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && *driver) {
      return fail("no window can be opened: SDL's video didn't start (" + SdlError() +
                  "). SDL_VIDEODRIVER is set to \"" + driver +
                  "\": set it to x11 or wayland, or unset it, or run with --headless");
    }
    if (!DisplayLikely()) {
      return fail(
          "no window can be opened: there is no display (DISPLAY and WAYLAND_DISPLAY are unset; SDL: " +
          SdlError() + "). Start it in a desktop session, or run with --headless");
    }
    return fail("no window can be opened: SDL's video didn't start (" + SdlError() +
                "). Set SDL_VIDEODRIVER=x11 or SDL_VIDEODRIVER=wayland to pick the desktop's, or run with "
                "--headless");
  }
  // Set as soon as video runs: SDL counts the starts of a subsystem, and Close must give back this
  // one even when a later step fails.
  videoStarted_ = true;
  if (!headless_) {
    // SDL falls back on its offscreen driver when no display answers: nobody would see that window,
    // and a run that seems to play but shows nothing is a failure reported as success.
    const std::string picked = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A driver asked for by name is accepted: SDL_VIDEODRIVER=dummy with dummy picked goes on,
    // while offscreen picked with the variable unset fails.
    if ((picked == "offscreen" || picked == "dummy") && !(asked && picked == asked)) {
      return fail("no window can be opened: there is no display (SDL found only its " + picked +
                  " driver; DISPLAY and WAYLAND_DISPLAY tell where the desktop is). Start it in a desktop "
                  "session, or run with --headless");
    }
  }

  // SDL reads these attributes while it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // The frame is drawn offscreen with its own depth buffer; the window only shows the result.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL;
  int w = options.width, h = options.height;
  if (headless_) {
    // The frame lives in a frame buffer of the asked size; the hidden window only carries the context.
    flags |= SDL_WINDOW_HIDDEN;
    w = h = 16;
  } else {
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    return fail("no window can be opened (" + SdlError() + "); " + kInstallGles +
                (headless_ ? std::string() : std::string(", or run with --headless")));
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    return fail("no OpenGL ES 3.0 context can be made (" + SdlError() + "); " + kInstallGles +
                (headless_ ? std::string() : std::string(", or run with --headless")));
  }
  // Getting a context doesn't prove its kind, so it is asked. epoxy gives ten times the major
  // version plus the minor: 3.2 comes back as 32 and passes, 2.0 as 20 and fails. The questions
  // need a current context, which SDL_GL_CreateContext has just provided.
  if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return fail(std::string("the GL context is \"") + (version ? version : "unknown") +
                "\", not OpenGL ES 3.0 or later; " + kInstallGles);
  }
  // Missing vsync costs a warning, not the window; failing to turn it off is passed over in
  // silence.
  if (!headless_ && SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
    Log::Warning(std::string("vsync is not available here (") + SdlError() +
                 "); frames are paced by the clock");
  }
  if (headless_) SDL_GL_SetSwapInterval(0);
  Log::Info(std::string("GL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + (headless_ ? " (offscreen)" : ""));
  // A reopened window starts as shown and focused, however the last one ended. The fields are set
  // directly, so opening sends the engine no pause or focus message.
  hidden_ = false;
  focused_ = true;
  return true;
}

// Each step tests what is held, so this works on a half-opened window, when called twice and from
// the destructor.
void Window::Close() {
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

// Without a window the size is 1 x 1, and either pointer may be null.
void Window::DrawableSize(int* width, int* height) const {
  int w = 1, h = 1;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  if (width) *width = w;
  if (height) *height = h;
}

float Window::PixelScale() const {
  if (!window_) return 1;
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  // A window 1280 units wide over 2560 pixels gives 2; a width of 0 gives 1 instead of dividing by
  // zero.
  return ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
}

bool Window::IsFullscreen() const {
  // SDL's desktop full screen flag includes the bit of plain full screen, so a nonzero result
  // covers both kinds.
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullscreen() {
  if (!window_ || headless_) return;
  if (SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning("full screen can't be switched here (" + SdlError() + ")");
  }
}

void Window::MakeCurrent() {
  if (window_ && context_) SDL_GL_MakeCurrent(window_, context_);
}

void Window::SwapBuffers() {
  if (window_) SDL_GL_SwapWindow(window_);
}

// Window events and app events both end here. With no engine running the state is still kept for
// Hidden().
void Window::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (Engine* e = Engine::Current()) e->SendApplicationPause(hidden);
}

void Window::HandleWindowEvent(const SDL_Event& e) {
  Engine* engine = Engine::Current();
  switch (e.window.event) {
    // SDL follows SIZE_CHANGED with RESIZED when the change came from outside the program, so the
    // handler can be called twice with one size.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: {
      // Headless, the hidden window only carries the context; the frame keeps its asked size.
      if (headless_) break;
      int w = 1, h = 1;
      // The event carries window units; the handler wants pixels, so the drawable is asked
      // instead.
      DrawableSize(&w, &h);
      if (onResize_ && w > 0 && h > 0) onResize_(w, h);
      break;
    }
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      SetHidden(true);
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      SetHidden(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (focused_ && engine) engine->SendApplicationFocus(false);
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (!focused_ && engine) engine->SendApplicationFocus(true);
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      if (engine) engine->RequestQuit();
      break;
    default:
      break;
  }
}

void Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    const bool used = eventHook_ && eventHook_(e);
    switch (e.type) {
      case SDL_QUIT:
        if (Engine* engine = Engine::Current()) engine->RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        // SDL has one queue for the whole process, so events of another window are passed over.
        if (window_ && e.window.windowID == SDL_GetWindowID(window_)) HandleWindowEvent(e);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetHidden(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetHidden(false);
        break;
      case SDL_KEYDOWN:
        // Holding F11 sends repeats, which would flip full screen back and forth; a key the hook
        // has used does nothing here.
        if (used || e.key.repeat) break;
        if (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
            (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
          ToggleFullscreen();
        }
        break;
      default:
        break;
    }
  }
  // Runs once per pump with the queue drained, even when no event came.
  if (afterEvents_) afterEvents_();
}

}  // namespace kelpa
