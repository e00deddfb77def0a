/*
 * Fades a blur in by raising a post-process volume's weight every frame, from 0 at scene start,
 * once the "StartBoke" message arrives.
 */
#include "frontend/boke_controller.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace kelpa {

void BokeController::Start() {
  volume = gameObject()->GetComponent<PostProcessVolume>();
  if (volume) volume->weight = 0;
}

void BokeController::StartBoke() {
  Log::Info("start tweenboke");
  StartCoroutine(TweenBoke());
}

bool BokeController::OnMessage(std::string_view name, int) {
  if (name != "StartBoke") return false;
  StartBoke();
  return true;
}

Routine BokeController::TweenBoke() {
  // A missing volume ends the loop at once; the last step may overshoot 1 slightly.
  while (volume && volume->weight < 1) {
    volume->weight += Time::deltaTime() * kRate;
    co_await NextFrame();
  }
}

}  // namespace kelpa
