#pragma once
// Picks the renderer for a run: the GLES renderer in a window, the same renderer on SDL's
// offscreen driver (--headless), or the null renderer that draws nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/ui_draw_list.h"

union SDL_Event;

namespace kelpa {

// Init is the caller's: it returns false with the reason logged when no context can be made.
// `error` is set only when no renderer can be made at all (it never is today).
std::unique_ptr<Renderer> CreateRenderer(bool headless, bool nullRenderer, std::string* error);

// The window's event pump calls `hook` with every SDL event first (true: the event was used);
// `afterEvents` runs once a frame after the events. No effect on a renderer without a window.
void SetEventHook(Renderer& renderer, std::function<bool(const SDL_Event&)> hook,
                  std::function<void()> afterEvents = {});
// Where the UI quads of each frame come from (UiDrawList::Collect once it exists).
void SetUiSource(Renderer& renderer, std::function<void(std::vector<UiQuad>&)> source);

}  // namespace kelpa
