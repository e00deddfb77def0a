// PlayerPhysic: the spray thrown by the board, the particle system of "Spray". The riding logic
// plays it, stops it or stops it with a delay; outside the tube its emission thins on slow or
// white-water riding and fills up again toward the rate the scene set up (maxEmission).

#include <algorithm>

#include "input/input_manager.h"
#include "platform/core/time.h"
#include "platform/render/render_components.h"
#include "surfer/player_physic.h"

namespace kelpa {
namespace {

constexpr float kThinSpray = 30;  // emission the thinning stops at
constexpr float kSprayRate = 80;  // emission change per second
constexpr float kSlowSpeed2 = 0.02f;
constexpr float kStopDelay = 0.7f;  // s

}  // namespace

void PlayerPhysic::SprayControl() {
  if (!ps) return;
  float& rate = ps->emission.rateOverTime;
  const float dt = Time::fixedDeltaTime();
  const bool thin = (!InputManager::A() && glm::dot(surferVel, surferVel) < kSlowSpeed2) || isWhiteWater ||
                    offTheLipTime == 0;
  if (thin && rate > kThinSpray) {
    rate = std::max(kThinSpray, rate - kSprayRate * dt);
  } else if (rate < maxEmission) {
    // Also a thinned spray that fell to 30: the two rules hold it there.
    rate = std::min(maxEmission, rate + kSprayRate * dt);
  }
}

void PlayerPhysic::PlaySpray() {
  if (ps && !ps->isPlaying()) ps->Play();
}

void PlayerPhysic::StopSpray() {
  if (ps) ps->Stop();
}

void PlayerPhysic::StopSprayWithDelay() {
  StartCoroutine(StopEmittingWithDelay());
}

Routine PlayerPhysic::StopEmittingWithDelay() {
  co_await WaitForSeconds(kStopDelay);
  if (!landing) StopSpray();
}

}  // namespace kelpa
