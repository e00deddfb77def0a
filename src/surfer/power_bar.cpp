/*
 * Keeps the power inside the progress bar instead of a field: getValue and setValue go straight to
 * the bar, so without one the power reads 0 and writes are dropped. UsePower drains the value and
 * restarts usedWait. MyFixedUpdate runs usedWait down first and only then refills towards
 * Global::powerMax.
 */
#include "surfer/power_bar.h"

#include <algorithm>

#include "frame/global.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/ui_progress_bar.h"

namespace kelpa {
namespace {

constexpr float kUsedWait = 0.05f;          // seconds of rest after a use before the refill
constexpr float kEnoughPower = 0.05f;       // a use answers yes down to this value
constexpr float kPowerMaxDecline = 0.001f;  // per second of the acting steps, outside practice
constexpr float kPowerMaxFloor = 0.3f;

}  // namespace

void PowerBar::Awake() {
  bar = gameObject()->GetComponentInChildren<UIProgressBar>(true);
  if (!bar) Log::Warning("PowerBar on \"" + gameObject()->name + "\": no UIProgressBar on it or below it");
}

void PowerBar::Start() {
  counter = 0;
  setValue(Global::powerMax);
}

void PowerBar::MyFixedUpdate() {
  // The first step after Start rests and the second acts. At a 0.02 s step a usedWait of 0.05
  // takes three acting steps to run out, and the refill begins on the fourth.
  const bool acts = counter % 2 == 1;
  ++counter;
  if (!acts) return;
  const float dt = Time::deltaTime();
  if (Global::practice == 0)
    Global::powerMax = std::max(kPowerMaxFloor, Global::powerMax - kPowerMaxDecline * dt);
  if (usedWait <= 0) {
    // The cap also pulls the value down when the ceiling has sunk below it.
    setValue(std::min(getValue() + 2 * recoverSpeed * dt, Global::powerMax));
  } else {
    usedWait -= dt;
  }
}

bool PowerBar::UsePower() {
  usedWait = kUsedWait;
  float value = getValue() - dulability * Time::deltaTime();
  const bool enough = value >= kEnoughPower;
  if (value < 0) value = 0;
  setValue(value);
  return enough;
}

float PowerBar::getValue() const {
  return bar ? bar->value : 0.0f;
}

void PowerBar::setValue(float value) {
  if (bar) bar->Set(value);
}

}  // namespace kelpa
