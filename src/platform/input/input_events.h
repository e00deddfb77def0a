#pragma once
// The window's event pump hands every SDL event here first; the input devices turn mouse,
// touch, keyboard and gamepad events into the on-screen buttons' press, release and click.
//
// The mouse (pointer 0) and fingers (pointer 1000 + n for the n-th finger down) go through UIInput's
// hit tests, so each finger keeps the button it went down on. Keys and pad buttons raise the events
// of the ride buttons, found by name anywhere in the scene, as a finger would: Press on the way down,
// Release and then Click on the way up.
//   Left arrow, A, D-pad left, stick left  -> "BtnLeft"     Space, Z, J, South -> "BtnA"
//   Right arrow, D, D-pad right, stick right -> "BtnRight"   X, K, East         -> "BtnB"
//   Esc, P, Start                            -> "BtnPause"
// With no ride button in the scene (a menu), and always for keys that steer no ride button, the
// arrows, D-pad and stick move a focus over the buttons, Enter and South click the focused one, and
// Esc and East take the scene's back button (a button named with "Back" or "back"). Esc takes a
// visible back button even in a ride, and "BtnPause" only without one.
// While a modal layer is open (UIModal) all of this reaches only the layer's own buttons: no ride
// button is found below it, the focus stays inside it and Esc takes the layer's back button.

#include <cstdint>
#include <string>

#include "platform/core/math.h"

union SDL_Event;

namespace kelpa {

class UIButton;

class InputDevices {
 public:
  // Starts SDL's game controller subsystem and opens the pads already plugged in (later ones come
  // as SDL_CONTROLLERDEVICEADDED). False, with a warning, when SDL cannot start it.
  static bool Init();
  // Lets go of everything and closes the pads; before SDL_Quit.
  static void Shutdown();
  // True when the event was used (the window ignores it then).
  static bool HandleEvent(const SDL_Event& event);
  // Called once per frame after the events, for held keys and stick repeats.
  static void EndOfEvents();
  // Lets go of everything held (focus lost, scene change): releases without clicks, and the focus.
  static void ReleaseAll();
  // A key pressed and let go, or a pad button, as the device would send them; for scripts and
  // tests. Keys by SDL's names ("Left", "Return", "Escape", "Space", "Z"); pad buttons "south",
  // "east", "start", "left", "right", "up", "down". False for a name that is neither.
  static bool TapKey(const std::string& name);
  static bool TapPadButton(const std::string& name);
  // The mouse's left button pressed and let go at a screen point (pixels, origin top-left).
  static void ClickAt(Vec2 screen);
  // Drawable pixels per window unit, for mouse positions on a high-DPI screen; 1 by default.
  static void SetPixelScale(float scale);
  // The button the keyboard and pad focus is on, for the UI to highlight; null when there is none
  // or it is gone, hidden or disabled.
  static UIButton* FocusedButton();
  // Puts the focus on a button (a dialog's default answer); null takes it away.
  static void SetFocus(UIButton* button);
  // How often the player has pressed anything since the run started: a key (not a modifier, a
  // key held with Alt, Ctrl or the system key, nor F11, which belong to the window), a pad button,
  // the mouse's left button, or a finger lifted from the screen. Screens that any input skips
  // compare it between frames.
  static uint64_t PressCount();
};

}  // namespace kelpa
