#include "platform/ui/ui_tweener.h"

#include <tweeny/tweeny.h>

#include <cmath>

#include "platform/core/time.h"

namespace kelpa {
namespace {

// A tween this close to an end is at it: frame times summed in float fall a hair short of the
// duration, and a tween of n frames should end on its n-th frame.
constexpr float kEndSnap = 1e-5f;
// The same for a delay, in seconds.
constexpr float kTimeSnap = 1e-5f;

}  // namespace

float UITweener::Ease(UIEasing easing, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  using E = tweeny::easing;
  switch (easing) {
    case UIEasing::Linear:
      return E::linear.run(t, 0.0f, 1.0f);
    case UIEasing::EaseInQuad:
      return E::quadraticIn.run(t, 0.0f, 1.0f);
    case UIEasing::EaseOutQuad:
      return E::quadraticOut.run(t, 0.0f, 1.0f);
    case UIEasing::EaseInOutQuad:
      return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case UIEasing::EaseInCubic:
      return E::cubicIn.run(t, 0.0f, 1.0f);
    case UIEasing::EaseOutCubic:
      return E::cubicOut.run(t, 0.0f, 1.0f);
    case UIEasing::EaseInOutCubic:
      return E::cubicInOut.run(t, 0.0f, 1.0f);
    case UIEasing::EaseInSine:
      return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case UIEasing::EaseOutSine:
      return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case UIEasing::EaseInOutSine:
      return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case UIEasing::EaseOutBack:
      return E::backOut.run(t, 0.0f, 1.0f);
    case UIEasing::EaseOutBounce:
      return E::bounceOut.run(t, 0.0f, 1.0f);
  }
  return t;
}

void UITweener::Awake() {
  // A copy of a running tween starts from its beginning.
  started_ = false;
}

void UITweener::Play(bool forward) {
  direction_ = forward ? 1 : -1;
  SetEnabled(true);
}

void UITweener::ResetToBeginning() {
  started_ = false;
  factor_ = direction_ > 0 ? 0.0f : 1.0f;
  Sample(factor_);
}

void UITweener::Sample(float factor) {
  OnUpdate(Ease(easing, factor));
}

void UITweener::Restart(float newDuration) {
  duration = newDuration;
  delay = 0;
  style = UITweenStyle::Once;
  onFinished.Clear();
  factor_ = 0;
  direction_ = 1;
  started_ = false;
  SetEnabled(true);
}

void UITweener::ShowEndIfInstant() {
  if (duration <= 0) Sample(1);
}

void UITweener::Update() {
  float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (!started_) {
    started_ = true;
    delayLeft_ = delay;
  }
  if (dt <= 0) return;
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > kTimeSnap) return;
    const float rest = -delayLeft_;  // of this frame, after the delay ran out
    delayLeft_ = 0;
    if (rest <= kTimeSnap) return;
    dt = rest;
  }

  const float step = duration > 0 ? dt / duration : 1.0f;
  factor_ += step * static_cast<float>(direction_);
  switch (style) {
    case UITweenStyle::Once:
      if ((direction_ > 0 && factor_ >= 1 - kEndSnap) || (direction_ < 0 && factor_ <= kEndSnap)) {
        Finish();
        return;
      }
      break;
    case UITweenStyle::Loop:
      if (factor_ >= 1 - kEndSnap || factor_ < 0) {
        factor_ -= std::floor(factor_ + kEndSnap);
        if (factor_ < 0) factor_ = 0;
      }
      break;
    case UITweenStyle::PingPong:
      // Reflect off an end and turn round (a long frame may cross several ends).
      while (factor_ > 1 || factor_ < 0) {
        factor_ = factor_ > 1 ? 2 - factor_ : -factor_;
        direction_ = -direction_;
      }
      if (factor_ >= 1 - kEndSnap) factor_ = 1;
      if (factor_ <= kEndSnap) factor_ = 0;
      break;
  }
  Sample(factor_);
}

void UITweener::Finish() {
  factor_ = direction_ > 0 ? 1.0f : 0.0f;
  Sample(factor_);
  // Disabled before the handlers run, so a handler may play the tween again.
  SetEnabled(false);
  UITweener* previous = current;
  current = this;
  onFinished.Invoke();
  current = previous;
}

}  // namespace kelpa
