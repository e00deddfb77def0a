#pragma once
// Pointer hit-testing for the UI: mouse and fingers, several at once, in screen pixels (origin
// top-left). The input-device layer owns one and feeds it; it knows nothing of SDL.
//
// A pointer that goes down on a button holds that button until it lifts, wherever it moves: the
// release goes to the same button, and the click too when the pointer lifts over it (the topmost
// target there is that button). Two fingers may hold two buttons (Left and A) or the same one.
// A pointer that goes down on a slider drags it until it lifts.
// The target under a point is the visible, enabled button or slider of highest depth containing it;
// on equal depth the one created later (drawn later) wins. While a modal layer is open (UIModal)
// only its own buttons and sliders are targets.

#include <map>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace kelpa {

class UIButton;
class UISlider;

class UIInput {
 public:
  struct Hit {
    UIButton* button = nullptr;
    UISlider* slider = nullptr;
    explicit operator bool() const { return button || slider; }
  };

  void PointerDown(int pointerId, Vec2 screen);
  void PointerMove(int pointerId, Vec2 screen);
  void PointerUp(int pointerId, Vec2 screen);
  // Lifts every pointer where it is, with releases but no clicks (focus lost, a scene left).
  void CancelAll();

  bool IsDown(int pointerId) const { return pointers_.count(pointerId) != 0; }
  // The button a pointer holds; null when it holds none (or it went).
  UIButton* HeldButton(int pointerId) const;
  int PointerCount() const { return static_cast<int>(pointers_.size()); }

  // The topmost target under a screen point in the running engine.
  static Hit HitTest(Vec2 screen);

 private:
  struct Pointer {
    Ref<UIButton> button;
    Ref<UISlider> slider;
    Vec2 position{0, 0};
  };
  std::map<int, Pointer> pointers_;
};

}  // namespace kelpa
