/*
 * Polls until the effect is playing, then sets stopEmit before starting the coroutine that waits
 * and stops it, so later frames cannot start a second one.
 */
#include "wave/surroundings/splash_timer.h"

#include "platform/core/game_object.h"
#include "platform/render/render_components.h"

namespace kelpa {

void SplashTimer::Start() {
  ps = gameObject()->GetComponent<ParticleSystem>();
}

void SplashTimer::Update() {
  if (stopEmit || !ps || !ps->isPlaying()) return;
  stopEmit = true;
  StartCoroutine(StopAfterDuration());
}

Routine SplashTimer::StopAfterDuration() {
  co_await WaitForSeconds(duration);
  if (ps) ps->Stop();
}

}  // namespace kelpa
