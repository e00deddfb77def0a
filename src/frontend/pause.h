#pragma once
// The ride screen's pause button ("BtnPause", Esc, P or the pad's Start): opens the pause menu
// from its template and holds the ride (see HoldRide). A window that loses the focus or is
// minimised pauses the ride the same way; it stays paused until the player resumes.
//
// Frame clock: only handlers; the component sits on the button, so while the menu or the board
// panel has the button hidden it hears nothing, and no second menu opens.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kelpa {

class Pause : public ComponentT<Pause> {
 public:
  GameObject* pauseMenu = nullptr;  // scene: the menu's template, inactive

  // Scene start: a ride never starts paused, whatever the last one left.
  void Start() override;

  void onPause();
  // Test buttons: a log line each, nothing else.
  void onPauseTest();
  void onPauseTestPress();
  void onPauseTestRelease();

  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

  // The open pause menu, if any.
  static GameObject* OpenMenu();
};

}  // namespace kelpa
