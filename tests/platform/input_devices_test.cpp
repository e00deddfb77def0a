// Keyboard, gamepad, mouse and fingers turned into the on-screen buttons' events, and the menu focus.

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/input_events.h"
#include "ui_fixture.h"

namespace kelpa {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

// Feeds hand-made SDL events to the input layer and checks which on-screen buttons they press,
// release and click, and where the menu focus goes. The fixture's log holds the result: a button's
// name followed by + for a press, - for a release and ! for a click, in the order they happened.
// Events go straight to the handler with no SDL event queue in between. The input layer is reached
// through static calls and its state outlasts a test, so the fixture resets it at the end.
constexpr SDL_JoystickID kPad = 7;

SDL_Event KeyEvent(bool down, SDL_Keycode key, bool repeat = false) {
  // SDL_Event is a union. Zeroing it first gives the fields not set below a known value.
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.type = e.type;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = key;
  return e;
}

// The pad id is an instance id, the same kind of number that a removal event carries, so a removal
// can be matched to its held buttons.
SDL_Event PadButtonEvent(bool down, SDL_GameControllerButton button, SDL_JoystickID pad = kPad) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.type = e.type;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// The stick's position as a fraction of full travel.
SDL_Event StickEvent(SDL_GameControllerAxis axis, float travel) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.type = e.type;
  e.caxis.which = kPad;
  e.caxis.axis = static_cast<Uint8>(axis);
  // Travel must stay within -1 to 1 to fit the signed 16-bit value; 0.4 becomes 13106.
  e.caxis.value = static_cast<Sint16>(travel * 32767);
  return e;
}

// SDL gives this number two meanings: a device index when a controller is added, an instance id
// when it is removed.
SDL_Event DeviceEvent(Uint32 type, Sint32 which) {
  SDL_Event e{};
  e.type = type;
  e.cdevice.type = type;
  e.cdevice.which = which;
  return e;
}

class InputDevicesTest : public UIFixture {
 protected:
  ~InputDevicesTest() override {
    // Nothing held may outlive this engine's buttons.
    InputDevices::ReleaseAll();
    // The pixel scale is static as well, and the high-DPI test sets it to 2, which would otherwise
    // carry over into later tests.
    InputDevices::SetPixelScale(1);
  }

  // The ride's buttons, nested in a panel as the game's are.
  void BuildRide() {
    GameObject* panel = GameObject::Create("Controls", &root->transform);
    MakeButton("BtnLeft", {-500, -250}, 100, 100, 0, panel);
    MakeButton("BtnRight", {-380, -250}, 100, 100, 0, panel);
    MakeButton("BtnA", {500, -250}, 100, 100, 0, panel);
    MakeButton("BtnB", {380, -250}, 100, 100, 0, panel);
    MakeButton("BtnPause", {580, 300}, 80, 80, 0, panel);
    engine.RunFrames(1);
  }

  // The object must exist and be active: Find returns null for an inactive one, and the result is
  // used unchecked.
  static UIButton* Button(const char* name) { return GameObject::Find(name)->GetComponent<UIButton>(); }

  static void Send(const SDL_Event& e) { InputDevices::HandleEvent(e); }
  static void Down(SDL_Keycode key) { Send(KeyEvent(true, key)); }
  static void Up(SDL_Keycode key) { Send(KeyEvent(false, key)); }

  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, Vec2 design) {
    const Vec2 px = At(design);
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    // SDL reports finger positions as fractions of the window, not pixels, so the pixel position
    // is divided by the screen size.
    e.tfinger.x = px.x / Screen::width();
    e.tfinger.y = px.y / Screen::height();
    return e;
  }

  static std::string Focused() {
    UIButton* b = InputDevices::FocusedButton();
    // An empty string stands for no focus, so it can be compared like a name.
    return b ? b->gameObject()->name : "";
  }
};

TEST_F(InputDevicesTest, RideKeysPressOnDownAndClickOnUp) {
  BuildRide();
  const std::pair<SDL_Keycode, std::string> cases[] = {
      {SDLK_LEFT, "BtnLeft"}, {SDLK_a, "BtnLeft"},       {SDLK_RIGHT, "BtnRight"}, {SDLK_d, "BtnRight"},
      {SDLK_SPACE, "BtnA"},   {SDLK_z, "BtnA"},          {SDLK_j, "BtnA"},         {SDLK_x, "BtnB"},
      {SDLK_k, "BtnB"},       {SDLK_ESCAPE, "BtnPause"}, {SDLK_p, "BtnPause"},
  };
  for (const auto& [key, name] : cases) {
    SCOPED_TRACE(name + " from " + SDL_GetKeyName(key));
    log.clear();
    Down(key);
    Send(KeyEvent(true, key, true));
    Send(KeyEvent(true, key, true));
    EXPECT_THAT(log, ElementsAre(name + "+")) << "a press on the way down, repeats ignored";
    EXPECT_TRUE(Button(name.c_str())->IsPressed());
    Up(key);
    // The release comes before the click, so a listener sees the button up by the time it is
    // clicked.
    EXPECT_THAT(log, ElementsAre(name + "+", name + "-", name + "!"));
  }
  EXPECT_EQ(InputDevices::FocusedButton(), nullptr) << "the arrows steer in a ride";
}

TEST_F(InputDevicesTest, TwoKeysOnOneButtonHoldItUntilBothAreUp) {
  BuildRide();
  Down(SDLK_LEFT);
  Down(SDLK_a);
  // The other key still holds the button, so this up must raise neither a release nor a click.
  Up(SDLK_LEFT);
  EXPECT_TRUE(Button("BtnLeft")->IsPressed());
  EXPECT_THAT(log, ElementsAre("BtnLeft+"));
  Up(SDLK_a);
  EXPECT_THAT(log, ElementsAre("BtnLeft+", "BtnLeft-", "BtnLeft!"));
}

TEST_F(InputDevicesTest, KeysForMissingOrDisabledButtonsDoNothing) {
  BuildRide();
  // Two ways of being unavailable: BtnB keeps its active object but its component is disabled,
  // while the whole object of BtnA is off.
  Button("BtnB")->isEnabled = false;
  GameObject::Find("BtnA")->SetActive(false);
  for (SDL_Keycode key : {SDLK_x, SDLK_SPACE}) {
    Down(key);
    Up(key);
  }
  Up(SDLK_RIGHT);  // an up that was never down
  EXPECT_THAT(log, IsEmpty());

  // Disabled while held: the press still gets its release (no stuck steering) but no click.
  Down(SDLK_RIGHT);
  Button("BtnRight")->isEnabled = false;
  Up(SDLK_RIGHT);
  EXPECT_THAT(log, ElementsAre("BtnRight+", "BtnRight-"));
}

TEST_F(InputDevicesTest, GamepadButtonsAndStickSteerTheRide) {
  BuildRide();
  const std::pair<SDL_GameControllerButton, std::string> buttons[] = {
      {SDL_CONTROLLER_BUTTON_A, "BtnA"},
      {SDL_CONTROLLER_BUTTON_B, "BtnB"},
      {SDL_CONTROLLER_BUTTON_START, "BtnPause"},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "BtnLeft"},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "BtnRight"},
  };
  for (const auto& [button, name] : buttons) {
    SCOPED_TRACE(name);
    log.clear();
    Send(PadButtonEvent(true, button));
    EXPECT_THAT(log, ElementsAre(name + "+"));
    Send(PadButtonEvent(false, button));
    EXPECT_THAT(log, ElementsAre(name + "+", name + "-", name + "!"));
  }

  // The stick takes a side beyond 0.35 and lets go of it only below 0.25.
  const std::pair<float, Strings> stick[] = {
      {0.30f, {}},
      {0.40f, {"BtnRight+"}},
      {0.30f, {}},
      {0.20f, {"BtnRight-", "BtnRight!"}},
      {-0.50f, {"BtnLeft+"}},
      {0.90f, {"BtnLeft-", "BtnLeft!", "BtnRight+"}},
      {0.0f, {"BtnRight-", "BtnRight!"}},
  };
  // Each step starts from the state the last one left. From rest 0.30 does nothing, but after 0.40
  // the same 0.30 keeps the right side held, and 0.20 releases it. Jumping from -0.50 to 0.90 lets
  // go of the left before it presses the right.
  for (const auto& [travel, expected] : stick) {
    SCOPED_TRACE(travel);
    log.clear();
    Send(StickEvent(SDL_CONTROLLER_AXIS_LEFTX, travel));
    EXPECT_EQ(log, expected);
  }
}

TEST_F(InputDevicesTest, PadsComeAndGoWithoutStuckOrBogusPresses) {
  BuildRide();
  // Device indices and instance ids no pad has: no crash, nothing opened or pressed, with SDL's
  // controller support off and on.
  for (bool started : {false, true}) {
    if (started) {
      // The second pass runs with controller support started, so the same unknown ids also reach
      // SDL's live controller code.
      ASSERT_TRUE(InputDevices::Init());
    }
    Send(DeviceEvent(SDL_CONTROLLERDEVICEADDED, 42));
    Send(DeviceEvent(SDL_CONTROLLERDEVICEREMOVED, 99));
  }
  InputDevices::Shutdown();
  EXPECT_THAT(log, IsEmpty());

  Send(PadButtonEvent(true, SDL_CONTROLLER_BUTTON_A));
  Send(StickEvent(SDL_CONTROLLER_AXIS_LEFTX, -1));
  // Pulling the pad out must release both its button and its stick side, as no further event would
  // come to end those holds.
  Send(DeviceEvent(SDL_CONTROLLERDEVICEREMOVED, kPad));
  EXPECT_FALSE(Button("BtnA")->IsPressed());
  EXPECT_FALSE(Button("BtnLeft")->IsPressed());
  EXPECT_THAT(log, ElementsAre("BtnA+", "BtnLeft+", "BtnA-", "BtnLeft-"))
      << "a pad pulled out clicks nothing";

  log.clear();
  // This late up finds no hold and raises nothing. The stick presses again at the same position
  // because its old side was forgotten on removal.
  Send(PadButtonEvent(false, SDL_CONTROLLER_BUTTON_A));
  Send(StickEvent(SDL_CONTROLLER_AXIS_LEFTX, -1));
  EXPECT_THAT(log, ElementsAre("BtnLeft+")) << "the same pad plugged back in starts afresh";
}

TEST_F(InputDevicesTest, TwoFingersHoldTwoButtonsAndLiftInEitherOrder) {
  BuildRide();
  const Vec2 left{-500, -250};
  const Vec2 a{500, -250};
  // Each finger holds its own button by its id, so lifting one must leave the other pressed
  // whichever goes first.
  for (bool leftLiftsFirst : {true, false}) {
    SCOPED_TRACE(leftLiftsFirst ? "Left lifts first" : "A lifts first");
    log.clear();
    Send(Finger(SDL_FINGERDOWN, 11, left));
    Send(Finger(SDL_FINGERDOWN, 22, a));
    EXPECT_TRUE(Button("BtnLeft")->IsPressed());
    EXPECT_TRUE(Button("BtnA")->IsPressed());
    if (leftLiftsFirst) {
      Send(Finger(SDL_FINGERUP, 11, left));
      EXPECT_TRUE(Button("BtnA")->IsPressed());
      Send(Finger(SDL_FINGERUP, 22, a));
      EXPECT_THAT(log, ElementsAre("BtnLeft+", "BtnA+", "BtnLeft-", "BtnLeft!", "BtnA-", "BtnA!"));
    } else {
      Send(Finger(SDL_FINGERUP, 22, a));
      EXPECT_TRUE(Button("BtnLeft")->IsPressed());
      Send(Finger(SDL_FINGERUP, 11, left));
      EXPECT_THAT(log, ElementsAre("BtnLeft+", "BtnA+", "BtnA-", "BtnA!", "BtnLeft-", "BtnLeft!"));
    }
  }
}

TEST_F(InputDevicesTest, AFingerSlidingOffKeepsItsButtonUntilLiftWithoutClick) {
  BuildRide();
  Send(Finger(SDL_FINGERDOWN, 5, {-500, -250}));
  // Halfway between the centres of the two buttons, at -500 and -380. The next move lands on the
  // centre of BtnRight, which must not take over the press.
  Send(Finger(SDL_FINGERMOTION, 5, {-440, -250}));
  Send(Finger(SDL_FINGERMOTION, 5, {-380, -250}));
  EXPECT_TRUE(Button("BtnLeft")->IsPressed());
  EXPECT_FALSE(Button("BtnRight")->IsPressed());
  // The lift happens over another button, so BtnLeft gets its release but no click, and BtnRight
  // gets nothing.
  Send(Finger(SDL_FINGERUP, 5, {-380, -250}));
  EXPECT_THAT(log, ElementsAre("BtnLeft+", "BtnLeft-"));
}

TEST_F(InputDevicesTest, MouseIsInWindowUnitsAndTouchCopiesAreIgnored) {
  BuildRide();
  // A high-DPI window: twice the pixels of its window units.
  Screen::SetSize(2560, 1440);
  InputDevices::SetPixelScale(2);
  engine.RunFrames(1);
  // At gives pixels, while SDL reports the mouse in window units, here half as many. The handler
  // has to multiply by the pixel scale of 2 to hit BtnA.
  const Vec2 window = At({500, -250}) / 2.0f;
  auto mouse = [&](Uint32 type, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(window.x);
    e.button.y = static_cast<Sint32>(window.y);
    Send(e);
  };
  // SDL marks the mouse events it makes from touches with this id. The finger event has already
  // done the press, so they are dropped.
  mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID);
  mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID);
  EXPECT_THAT(log, IsEmpty()) << "SDL's mouse copy of a touch must not press a second time";
  mouse(SDL_MOUSEBUTTONDOWN, 0);
  mouse(SDL_MOUSEBUTTONUP, 0);
  EXPECT_THAT(log, ElementsAre("BtnA+", "BtnA-", "BtnA!"));
}

TEST_F(InputDevicesTest, ArrowsAndPadMoveTheFocusOverAMenu) {
  MakeButton("Play", {0, 100}, 300, 80);
  MakeButton("Options", {0, 0}, 300, 80);
  MakeButton("Credits", {0, -100}, 300, 80);
  MakeButton("Help", {400, 0}, 80, 80);
  engine.RunFrames(1);

  // The steps run in sequence, each from the focus the last one left. SDL's vertical stick axis
  // grows downwards, so the final 0.8 moves from Play down to Options.
  const std::pair<SDL_Event, std::string> steps[] = {
      {KeyEvent(true, SDLK_DOWN), "Play"},  // the first press only shows the focus, top-left
      {KeyEvent(true, SDLK_DOWN), "Options"},
      {KeyEvent(true, SDLK_DOWN, true), "Credits"},  // holding walks on
      {KeyEvent(true, SDLK_DOWN), "Credits"},        // nothing further down: stays
      {KeyEvent(true, SDLK_RIGHT), "Help"},
      {KeyEvent(true, SDLK_LEFT), "Options"},
      {PadButtonEvent(true, SDL_CONTROLLER_BUTTON_DPAD_UP), "Play"},
      {StickEvent(SDL_CONTROLLER_AXIS_LEFTY, 0.8f), "Options"},
  };
  for (const auto& [event, expected] : steps) {
    Send(event);
    EXPECT_EQ(Focused(), expected);
  }
  EXPECT_THAT(log, IsEmpty()) << "moving the focus presses nothing";

  Down(SDLK_RETURN);
  EXPECT_THAT(log, ElementsAre("Options+"));
  Up(SDLK_RETURN);
  // In a menu the pad's A button acts on the focused button, just as Return does, and gives the
  // same three events.
  Send(PadButtonEvent(true, SDL_CONTROLLER_BUTTON_A));
  Send(PadButtonEvent(false, SDL_CONTROLLER_BUTTON_A));
  EXPECT_THAT(log, ElementsAre("Options+", "Options-", "Options!", "Options+", "Options-", "Options!"));

  // A disabled button is passed over, and a focus on a button that goes is dropped.
  Button("Options")->isEnabled = false;
  // Holds at once, with no frame run since the button was disabled.
  EXPECT_EQ(InputDevices::FocusedButton(), nullptr);
  // The focus was dropped, so this press only shows it again on Play, and the next one skips the
  // disabled Options and reaches Credits.
  Down(SDLK_UP);
  Down(SDLK_DOWN);
  EXPECT_EQ(Focused(), "Credits");
  GameObject::Destroy(GameObject::Find("Credits"));
  engine.RunFrames(1);
  // A destroyed button must read as no focus, not as a pointer to the dead component.
  EXPECT_EQ(InputDevices::FocusedButton(), nullptr);
}

TEST_F(InputDevicesTest, EscAndEastTakeTheBackButton) {
  MakeButton("Play", {0, 0});
  MakeButton("BtnBack", {-560, 300});
  engine.RunFrames(1);
  Down(SDLK_ESCAPE);
  Up(SDLK_ESCAPE);
  Send(PadButtonEvent(true, SDL_CONTROLLER_BUTTON_B));
  Send(PadButtonEvent(false, SDL_CONTROLLER_BUTTON_B));
  EXPECT_THAT(log, ElementsAre("BtnBack+", "BtnBack-", "BtnBack!", "BtnBack+", "BtnBack-", "BtnBack!"));

  // In a ride a panel's back button still comes first; without one Esc pauses.
  BuildRide();
  // The case with the back button shown has to come first, because hiding it is not undone.
  for (bool backShown : {true, false}) {
    log.clear();
    if (!backShown) GameObject::Find("BtnBack")->SetActive(false);
    Down(SDLK_ESCAPE);
    Up(SDLK_ESCAPE);
    const std::string taken = backShown ? "BtnBack" : "BtnPause";
    EXPECT_THAT(log, ElementsAre(taken + "+", taken + "-", taken + "!"));
  }
}

TEST_F(InputDevicesTest, ReleaseAllLetsGoOfEverythingWithoutClicks) {
  BuildRide();
  Down(SDLK_SPACE);
  // There is no back button in this layout, so the pad's B reaches BtnB.
  Send(PadButtonEvent(true, SDL_CONTROLLER_BUTTON_B));
  Send(Finger(SDL_FINGERDOWN, 3, {-500, -250}));
  // Up and Down are not steering keys, so they set a focus even in a ride and give ReleaseAll one
  // to clear.
  Down(SDLK_UP);
  ASSERT_NE(InputDevices::FocusedButton(), nullptr);

  InputDevices::ReleaseAll();
  // The finger's button is released first, then the key's and the pad's, and no entry ends in a
  // click mark. The exact list fixes this order.
  EXPECT_THAT(log, ElementsAre("BtnA+", "BtnB+", "BtnLeft+", "BtnLeft-", "BtnA-", "BtnB-"));
  EXPECT_EQ(InputDevices::FocusedButton(), nullptr);
  log.clear();
  // The device still sends its ups later, when the user really lets go. With the holds already
  // gone, they must not cause a second release or a click.
  Up(SDLK_SPACE);
  Send(PadButtonEvent(false, SDL_CONTROLLER_BUTTON_B));
  Send(Finger(SDL_FINGERUP, 3, {-500, -250}));
  EXPECT_THAT(log, IsEmpty()) << "the ups of what was let go raise nothing";
}

}  // namespace
}  // namespace kelpa
