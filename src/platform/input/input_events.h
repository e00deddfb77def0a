#pragma once
// The window's event pump hands every SDL event here first; the input devices turn mouse,
// touch, keyboard and gamepad events into the on-screen buttons' press, release and click.

union SDL_Event;

namespace kelpa {

class InputDevices {
 public:
  // True when the event was used (the window ignores it then).
  static bool HandleEvent(const SDL_Event& event);
  // Called once per frame after the events, for held keys and stick repeats.
  static void EndOfEvents();
  // Lets go of everything held (focus lost, scene change).
  static void ReleaseAll();
};

}  // namespace kelpa
