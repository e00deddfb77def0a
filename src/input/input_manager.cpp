/*
 * Turns button events into held flags at once and, on each fixed step, into a press count and a
 * smoothed steering value. Events enter through the handlers, which compare their source with the
 * one in charge; Bind connects the on-screen buttons to them. Steering and counting move on only
 * in MyFixedUpdate, however many events arrive between two steps. The state is static and outlives
 * a scene, so Start clears what the last ride left held.
 */
#include "input/input_manager.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_widget.h"

namespace kelpa {
namespace {

constexpr Color kHeldTint{0.5f, 0.5f, 0.5f, 1};
constexpr Color kRestTint{1, 1, 1, 1};

constexpr const char* kLeftName = "BtnLeft";
constexpr const char* kRightName = "BtnRight";
constexpr const char* kAName = "BtnA";
constexpr const char* kBName = "BtnB";

// The flag changes even when there is no sprite, so a button without one loses its tint but still
// works.
void SetHeld(bool& flag, const Ref<UIWidget>& sprite, bool held) {
  flag = held;
  if (UIWidget* w = sprite.Get()) w->color = held ? kHeldTint : kRestTint;
}

UIWidget* SpriteNamed(const char* name) {
  GameObject* obj = GameObject::Find(name);
  UIWidget* w = obj ? obj->GetComponent<UIWidget>() : nullptr;
  if (!w) Log::Warning(std::string("InputManager: no button sprite \"") + name + "\" in the scene");
  return w;
}

// Binds one button's press and release (and click when given) to the handlers; false without a UIButton.
bool Bind(GameObject* obj, const char* what, void (*press)(InputSource), void (*release)(InputSource),
          void (*click)(InputSource) = nullptr) {
  UIButton* button = obj ? obj->GetComponent<UIButton>() : nullptr;
  if (!button) {
    // With no object at all the expected name is reported, so the log still tells which button is
    // meant.
    Log::Warning(std::string("InputManager: no UIButton on \"") + (obj ? obj->name : what) +
                 "\"; that button does nothing in the ride");
    return false;
  }
  button->pressedColor = kHeldTint;
  // The source is fixed as Buttons here, which lets the handlers drop these events while a replay
  // is in charge.
  button->onPress.Add([press] { press(InputSource::Buttons); });
  button->onRelease.Add([release] { release(InputSource::Buttons); });
  if (click) button->onClick.Add([click] { click(InputSource::Buttons); });
  return true;
}

}  // namespace

bool InputManager::isPressedA = false;
bool InputManager::isPressedB = false;
bool InputManager::isPressedLeft = false;
bool InputManager::isPressedRight = false;
bool InputManager::isJustPressedA = false;
bool InputManager::pressedSinceStepA = false;
int InputManager::numOfReleasedA = 0;
float InputManager::turnWeight = InputManager::DEFAULT_TURN_WEIGHT;
float InputManager::h = 0;
Ref<UIWidget> InputManager::btnLeft;
Ref<UIWidget> InputManager::btnRight;
Ref<UIWidget> InputManager::btnA;
Ref<UIWidget> InputManager::btnB;
InputSource InputManager::source = InputSource::Buttons;

int InputManager::NumOfReleasedA() {
  // Copied before the reset. Two readers would split the presses between them: whoever reads first
  // takes all that are waiting.
  const int n = numOfReleasedA;
  numOfReleasedA = 0;
  return n;
}

void InputManager::OnPressedA(InputSource from) {
  if (from != source) return;
  SetHeld(isPressedA, btnA, true);
  // Releasing A does not clear this flag, so a tap that starts and ends between two steps still
  // reaches the next step.
  pressedSinceStepA = true;
}
void InputManager::OnReleasedA(InputSource from) {
  if (from == source) SetHeld(isPressedA, btnA, false);
}
void InputManager::OnPressedB(InputSource from) {
  if (from == source) SetHeld(isPressedB, btnB, true);
}
void InputManager::OnReleasedB(InputSource from) {
  if (from == source) SetHeld(isPressedB, btnB, false);
}
void InputManager::OnPressedLeft(InputSource from) {
  if (from == source) SetHeld(isPressedLeft, btnLeft, true);
}
void InputManager::OnReleasedLeft(InputSource from) {
  if (from == source) SetHeld(isPressedLeft, btnLeft, false);
}
void InputManager::OnPressedRight(InputSource from) {
  if (from == source) SetHeld(isPressedRight, btnRight, true);
}
void InputManager::OnReleasedRight(InputSource from) {
  if (from == source) SetHeld(isPressedRight, btnRight, false);
}
void InputManager::OnClickA(InputSource from) {
  // Sets the latch only. A press waiting in pressedSinceStepA is counted all the same, and the
  // next step sets the latch anew from isPressedA.
  if (from == source) isJustPressedA = true;
}

void InputManager::BindTo(GameObject* left, GameObject* right, GameObject* a, GameObject* b) {
  Bind(left, kLeftName, OnPressedLeft, OnReleasedLeft);
  Bind(right, kRightName, OnPressedRight, OnReleasedRight);
  Bind(a, kAName, OnPressedA, OnReleasedA, OnClickA);
  Bind(b, kBName, OnPressedB, OnReleasedB);
}

void InputManager::BindButtons() {
  // An object that is not found arrives as null, and Bind reports it and goes on with the others.
  BindTo(GameObject::Find(kLeftName), GameObject::Find(kRightName), GameObject::Find(kAName),
         GameObject::Find(kBName));
}

void InputManager::ResetForTests() {
  isPressedA = isPressedB = isPressedLeft = isPressedRight = false;
  isJustPressedA = false;
  pressedSinceStepA = false;
  numOfReleasedA = 0;
  // Unlike Start, this also resets the turn weight, the press count and the source.
  turnWeight = DEFAULT_TURN_WEIGHT;
  h = 0;
  btnLeft = btnRight = btnA = btnB = nullptr;
  source = InputSource::Buttons;
}

void InputManager::Start() {
  btnLeft = SpriteNamed(kLeftName);
  btnRight = SpriteNamed(kRightName);
  btnA = SpriteNamed(kAName);
  btnB = SpriteNamed(kBName);
  // The turn weight and the source are left alone, so values set before this point survive the
  // scene start.
  h = 0;
  isPressedA = isPressedB = isPressedLeft = isPressedRight = false;
  isJustPressedA = false;
  pressedSinceStepA = false;
}

void InputManager::MyFixedUpdate() {
  const float dt = Time::fixedDeltaTime();

  // Each press counts once, on the first step after it, even when it was let go before that step
  // (a quick tap at a high frame rate).
  if (pressedSinceStepA || (isPressedA && !isJustPressedA)) ++numOfReleasedA;
  // Keeps a held A from counting again: held for three steps it adds 1 on the first and nothing on
  // the next two. The first step with A up clears the latch for the next press.
  isJustPressedA = isPressedA;
  // Cleared only after the count above has used it. It is a flag, so two taps between the same two
  // steps add 1.
  pressedSinceStepA = false;

  // With both held the two moves cancel, except against a bound.
  if (isPressedLeft && h > -1) h = std::max(h - turnWeight * dt, -1.0f);
  // At weight 10 and a step of 0.02 s, h moves 0.2 a step and goes from 0 to 1 in five. Left is
  // applied before Right, so with both held a value at 1 drops to 0.8 and returns, while one at -1
  // skips the left move and settles at -0.8.
  if (isPressedRight && h < 1) h = std::min(h + turnWeight * dt, 1.0f);

  // Back to rest at half the rate, landing on 0 exactly rather than overshooting.
  if (!isPressedLeft && !isPressedRight) {
    if (h > 0) {
      h -= 0.5f * turnWeight * dt;
      // Without this stop h would swing around 0 for ever: with moves of 0.1, a value of 0.05
      // would become -0.05 and then 0.05 again.
      if (h < 0) h = 0;
    } else if (h < 0) {
      h += 0.5f * turnWeight * dt;
      if (h > 0) h = 0;
    }
  }
}

}  // namespace kelpa
