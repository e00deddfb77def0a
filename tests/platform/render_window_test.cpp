// The window's side of a run: the application's suspend, focus and quit events reach the
// components, the input hook sees every event first; and when the machine says no, a renderer
// that can't get a window or a context says why and what to set, returns false and stays
// harmless afterwards (no crash, no black window).

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_factory.h"

namespace kelpa {
namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old, had_ = true;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_.c_str(), old_.c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};

TEST(RenderWindow, NoVideoDriverNamesTheCauseAndWhatToSetThenStaysHarmless) {
  ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
  Engine engine;
  std::string error = "left over";
  std::unique_ptr<Renderer> renderer = CreateRenderer(false, false, &error);
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(error.empty());
  Log::StartCapture();
  EXPECT_FALSE(renderer->Init(RendererConfig{}));
  ASSERT_EQ(Log::Captured().size(), 1u);
  const std::string line = Log::Captured()[0].text;
  EXPECT_EQ(Log::Captured()[0].level, LogLevel::Error);
  EXPECT_NE(line.find("no window can be opened"), std::string::npos) << line;
  EXPECT_NE(line.find("SDL_VIDEODRIVER"), std::string::npos) << line;
  EXPECT_NE(line.find("--headless"), std::string::npos) << line;

  // A frame and a screenshot after the failed start do nothing harmful.
  Log::ClearCaptured();
  engine.AddSystem(renderer.get());
  engine.RunFrames(2);
  const std::string shot = ::testing::TempDir() + "never.png";
  EXPECT_FALSE(renderer->Screenshot(shot));
  EXPECT_TRUE(Log::Contains(shot));
  Log::StopCapture();
  engine.RemoveSystem(renderer.get());
}

class AppEvents : public ComponentT<AppEvents> {
 public:
  std::vector<std::string>* log = nullptr;
  void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { log->push_back(focused ? "focus" : "blur"); }
};

TEST(RenderWindow, WindowEventsReachTheComponentsOnceEachAndTheHookSeesEveryEvent) {
  Engine engine;
  GlRenderer renderer(true);
  Log::StartCapture();
  const bool started = renderer.Init(RendererConfig{});
  Log::StopCapture();
  if (!started) GTEST_SKIP() << "no GLES 3.0 context can be made here";
  engine.AddSystem(&renderer);
  std::vector<std::string> log;
  GameObject::Create("Listener")->AddComponent<AppEvents>()->log = &log;
  engine.RunFrames(1);

  int hooked = 0;
  SetEventHook(renderer, [&hooked](const SDL_Event&) {
    ++hooked;
    return true;  // "used" everything: window events must get through all the same
  });
  const Uint32 id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  auto push = [id](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = what;
    SDL_PushEvent(&e);
  };
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // Hidden then minimised is one pause; shown then restored one resume; focus the same.
  for (Uint8 what :
       {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED,
        SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    push(what);
  }
  engine.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume", "blur", "focus"}));
  EXPECT_EQ(hooked, 7);
  EXPECT_FALSE(engine.QuitRequested());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  engine.RunFrame();
  EXPECT_TRUE(engine.QuitRequested());
  engine.DestroyAll();
  engine.RemoveSystem(&renderer);
}

}  // namespace
}  // namespace kelpa
