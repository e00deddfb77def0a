/*
 * Runs the launch timeline from one accumulated clock: each Update advances it, fires the events
 * it has passed and poses both logos from the time alone. A press or the end time leads to Finish,
 * after which Update does nothing.
 */
#include "content/scenes/launch_sequence.h"

#include <algorithm>

#include "competition/game_controller.h"
#include "frontend/splash.h"
#include "platform/core/time.h"
#include "platform/input/input_events.h"
#include "platform/ui/ui_widget.h"

namespace kelpa {
namespace {

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Fast at first, settling gently.
float EaseOut(float s) {
  s = Clamp01(s);
  return 1 - (1 - s) * (1 - s) * (1 - s);
}

void SetLook(GameObject* obj, float alpha, float scale) {
  if (!obj) return;
  if (auto* w = obj->GetComponent<UIWidget>()) w->alpha = Clamp01(alpha);
  obj->transform.localScale = Vec3(scale, scale, 1);
}

}  // namespace

void LaunchSequence::Start() {
  time_ = 0;
  makerEnded_ = false;
  finished_ = false;
  // Only a change from this count skips the sequence, so earlier presses do not.
  presses_ = InputDevices::PressCount();
  Show(0);
}

void LaunchSequence::Update() {
  if (finished_) return;
  time_ += Time::deltaTime();
  if (InputDevices::PressCount() != presses_) {
    Finish();
    return;
  }
  if (!makerEnded_ && time_ >= kMakerEnd) {
    makerEnded_ = true;
    if (Splash* s = splash.Get()) s->MakoEnd();
  }
  Show(time_);
  if (time_ >= kEnd) Finish();
}

void LaunchSequence::Show(float t) {
  // The maker's logo: in while growing to full size, then out.
  const float makerIn = EaseOut(t / kMakerIn);
  // Stays 1 until 1.05 s, then falls: at 1.25 s it is 0.2 / 0.4 = 0.5.
  const float makerOut = Clamp01((kMakerEnd - t) / kMakerOut);
  SetLook(maker.Get(), std::min(makerIn, makerOut), 0.92f + 0.08f * makerIn);
  // The product logo: in from a little larger, settling to full size.
  const float productIn = EaseOut((t - kMakerEnd) / kProductIn);
  // Before kMakerEnd the eased value clamps to 0, keeping this logo transparent at scale 1.12.
  SetLook(product.Get(), productIn, 1.12f - 0.12f * productIn);
}

void LaunchSequence::Finish() {
  // Set first, so OnFinished is called once per run.
  finished_ = true;
  if (GameController* c = controller.Get()) c->OnFinished();
}

}  // namespace kelpa
