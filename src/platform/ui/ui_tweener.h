#pragma once
// Base of the UI tweens: moves a value from `from` to `to` over `duration` seconds on the
// presentation clock (each Update; game time, so a tween stands still at time scale 0, unless
// ignoreTimeScale). A tween plays while it is enabled: adding one starts it, and a Once tween
// disables itself at its end, lands exactly on its end value and raises onFinished once (with
// `UITweener::current` the tween). Loop starts over; PingPong goes back and forth; neither ends.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_event.h"

namespace kelpa {

enum class UITweenStyle { Once, Loop, PingPong };

// Mapped onto tweeny's easings.
enum class UIEasing {
  Linear,
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseInCubic,
  EaseOutCubic,
  EaseInOutCubic,
  EaseInSine,
  EaseOutSine,
  EaseInOutSine,
  EaseOutBack,
  EaseOutBounce,
};

class UITweener : public Component {
 public:
  float duration = 1;  // seconds; 0 jumps to the end
  float delay = 0;     // seconds before the tween moves, from its start or ResetToBeginning
  UITweenStyle style = UITweenStyle::Once;
  UIEasing easing = UIEasing::Linear;
  bool ignoreTimeScale = false;  // true: unscaled time, runs on while the game is paused
  UIEvent onFinished;

  static inline UITweener* current = nullptr;

  // Plays towards `to` (forward) or `from` (reverse) from where the tween stands.
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  // Back to the start of the current direction (from, or to when reversed), delay included.
  void ResetToBeginning();
  // Applies the value at a point of the tween (0: from, 1: to, eased) without moving the tween.
  void Sample(float factor);
  float tweenFactor() const { return factor_; }
  bool IsForward() const { return direction_ > 0; }

  // Eased 0..1; exactly 0 and 1 at the ends.
  static float Ease(UIEasing easing, float t);

  void Awake() override;
  void Update() override;

 protected:
  // Applies the value for an eased factor (0: from, 1: to; may overshoot for Back).
  virtual void OnUpdate(float eased) = 0;

  // The tween of type T on an object (added when missing), restarted as a Once tween of the given
  // duration with no delay and no onFinished handlers. The caller sets from and to, then the value
  // shows at once when the duration is 0.
  template <class T>
  static T* Prepare(GameObject* go, float duration) {
    if (!go) return nullptr;
    T* tween = go->GetComponent<T>();
    if (!tween) tween = go->AddComponent<T>();
    static_cast<UITweener*>(tween)->Restart(duration);
    return tween;
  }
  // For Begin: a tween of no duration shows its end value at once (it still finishes on its
  // first Update, so onFinished handlers added after Begin are heard).
  void ShowEndIfInstant();

 private:
  void Restart(float duration);
  void Finish();

  float factor_ = 0;   // 0..1 of the way from `from` to `to`, before easing
  int direction_ = 1;  // +1 towards `to`, -1 towards `from`
  bool started_ = false;
  float delayLeft_ = 0;
};

}  // namespace kelpa
