#pragma once
// The ride's four on-screen buttons turned into what the surfer reads each fixed step: the held
// states of A, B, Left and Right, a smoothed steering value DirH in -1..+1 and a count of A presses.
// All state is class-wide: there is one set of buttons per ride scene, and the surfer reads them
// through the static accessors. Fixed-step clock: DirH moves by turnWeight per second of steps.
//
// The handlers are fed by the buttons' press, release and click events (BindTo / BindButtons) or,
// while a replay plays, by the InputRecorder; events from the source that is not in charge are
// dropped, so a finger on the screen cannot disturb a replay.

#include "frame/my_behaviour.h"
#include "platform/core/game_object.h"

namespace kelpa {

class UIWidget;

// Who drives the handlers: the on-screen buttons, or a replay file.
enum class InputSource { Buttons, Replay };

class InputManager : public ComponentT<InputManager, MyBehaviour> {
 public:
  static bool isPressedA;  // held now
  static bool isPressedB;
  static bool isPressedLeft;
  static bool isPressedRight;
  static bool isJustPressedA;     // this press of A is already counted (edge latch)
  static bool pressedSinceStepA;  // A went down since the last step (it may be up again)
  static int numOfReleasedA;      // A presses counted since the last read of NumOfReleasedA
  static float turnWeight;        // units of h per second; set per surfer at ride start (20, 12 or 8)
  static float h;                 // the smoothed direction behind DirH, always within -1..+1
  // The button sprites (any widget on the button object), tinted while held; looked up at scene start.
  static Ref<UIWidget> btnLeft;
  static Ref<UIWidget> btnRight;
  static Ref<UIWidget> btnA;
  static Ref<UIWidget> btnB;

  static constexpr float DEFAULT_TURN_WEIGHT = 10;

  static bool A() { return isPressedA; }
  static bool B() { return isPressedB; }
  static bool Left() { return isPressedLeft; }
  static bool Right() { return isPressedRight; }
  // Negative is left, positive right.
  static float DirH() { return h; }
  // The presses counted since the last read; the read resets the count to 0.
  static int NumOfReleasedA();

  // Set the held flag and tint the sprite grey, or clear it and tint it white. Ignored unless
  // `from` is the source in charge.
  static void OnPressedA(InputSource from = InputSource::Buttons);
  static void OnReleasedA(InputSource from = InputSource::Buttons);
  static void OnPressedB(InputSource from = InputSource::Buttons);
  static void OnReleasedB(InputSource from = InputSource::Buttons);
  static void OnPressedLeft(InputSource from = InputSource::Buttons);
  static void OnReleasedLeft(InputSource from = InputSource::Buttons);
  static void OnPressedRight(InputSource from = InputSource::Buttons);
  static void OnReleasedRight(InputSource from = InputSource::Buttons);
  static void OnClickA(InputSource from = InputSource::Buttons);

  // The buttons drive the handlers unless a replay took over.
  static InputSource Source() { return source; }
  static void SetSource(InputSource s) { source = s; }

  // For the ride scene builders: binds the press and release events of the four UIButtons on these
  // objects (and A's click) to the handlers, and makes each button's own pressed tint the handlers'
  // grey so the two tints agree. An object without a UIButton is reported and skipped.
  static void BindTo(GameObject* left, GameObject* right, GameObject* a, GameObject* b);
  // The same for the objects named "BtnLeft", "BtnRight", "BtnA" and "BtnB" of the running scene.
  static void BindButtons();

  // Every static field back to its start value, the buttons in charge.
  static void ResetForTests();

  // Scene start: looks up the four sprites, centres h and releases the held flags and the latch.
  // The press count stays (the surfer clears it by reading it when it is created).
  void Start() override;
  // Every fixed step while not paused: counts a new A press, then moves h towards the held direction,
  // or back to 0 at half the rate when neither direction is held.
  void MyFixedUpdate() override;

 private:
  static InputSource source;
};

}  // namespace kelpa
