/*
 * Builds the renderer and passes the window and UI callbacks on to it. The setters look for a
 * GlRenderer by dynamic_cast, so with any other renderer the callbacks are simply dropped.
 */
#include "platform/render/render_factory.h"

#include "platform/render/gl_renderer.h"
#include "platform/render/null_renderer.h"

namespace kelpa {

std::unique_ptr<Renderer> CreateRenderer(bool headless, bool nullRenderer, std::string* error) {
  if (error) error->clear();
  // The null renderer wins over headless when both are asked for.
  if (nullRenderer) return std::make_unique<NullRenderer>();
  return std::make_unique<GlRenderer>(headless);
}

void SetEventHook(Renderer& renderer, std::function<bool(const SDL_Event&)> hook,
                  std::function<void()> afterEvents) {
  if (auto* gl = dynamic_cast<GlRenderer*>(&renderer)) {
    gl->window().SetEventHook(std::move(hook));
    gl->window().SetAfterEventsHook(std::move(afterEvents));
  }
}

void SetUiSource(Renderer& renderer, std::function<void(std::vector<UiQuad>&)> source) {
  if (auto* gl = dynamic_cast<GlRenderer*>(&renderer)) gl->SetUiSource(std::move(source));
}

}  // namespace kelpa
