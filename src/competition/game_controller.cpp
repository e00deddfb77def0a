/*
 * Starts the services in two steps, the kit in Awake and the services themselves in the first
 * Update, each only if not yet up. OnFinished and OnTouch merely leave a mark that the next Update
 * acts on and clears, so one call leads to one scene change or one log line.
 */
#include "competition/game_controller.h"

#include "frame/level_load_fade.h"
#include "platform/core/log.h"
#include "platform/services/game_services.h"

namespace kelpa {
namespace {

constexpr float kFadeOut = 1;
constexpr float kFadeIn = 2;

}  // namespace

void GameController::OnTouch(int phase) {
  if (touchPhase < 0) touchPhase = phase;
}

void GameController::OnFinished() {
  finished = true;
}

void GameController::Awake() {
  touchPhase = -1;  // a touch from before this scene is not this frame's
  GameServices& services = GameServices::Instance();
  if (!services.IsKitInitialised()) services.InitialiseKit();
}

void GameController::Update() {
  if (!init) {
    GameServices& services = GameServices::Instance();
    if (!services.IsInitialised()) services.Initialise();
    init = true;
  }
  if (finished) {
    LevelLoadFade::FadeAndLoadLevel("Opening", kFadeOut, kFadeIn, Color::Black());
    finished = false;
  }

  const int phase = touchPhase;
  // Cleared in every frame, or OnTouch would turn away the touches of the next one.
  touchPhase = -1;
  switch (phase) {
    case TOUCH_BEGAN:
      Log::Info("押した瞬間");
      break;
    case TOUCH_ENDED:
      Log::Info("離した瞬間");
      break;
    case TOUCH_MOVED:
      Log::Info("押しっぱなし");
      break;
    default:
      break;
  }
}

}  // namespace kelpa
