#pragma once
// The pause menu over a paused ride, made from its template by Pause and destroyed when it
// closes: resume, the board panel (world tour only) and exit to the title. It carries the tag
// "pausemenu", by which the board panel finds it, hides it while it is up and shows it again.
//
// Its buttons are the template's children, bound here when a copy wakes (a copy's handlers must
// reach the copy, not the template): "Panel/BtnResume", "BoardShop" and "Panel/BtnExit". A new
// button is one more row of kButtons in pause_menu.cpp and of the scene's pause menu.
//
// Frame clock: handlers, and the fade overlay held clear every frame while a fade stands paused.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace kelpa {

class PauseMenu : public ComponentT<PauseMenu> {
 public:
  static constexpr const char* kTag = "pausemenu";

  Ref<GameObject> button;  // the ride screen's "BtnPause", hidden while the menu is open
  Color col;               // the fader's colour when the menu opened during a fade
  bool useShop = false;    // set by the board panel when the free-board advert starts

  // Creation: binds the buttons.
  void Awake() override;
  // Scene start: hides the pause button (and the board button outside the tour), and the fade.
  void Start() override;
  void LateUpdate() override;

  void onResume();
  void ResumeExec();
  void onShop();
  void onExit();
  void onSaveVideo();
  // The first place below the panel (the board button's in the tour; the video's outside it).
  static constexpr float kFirstBelowPanelY = -240;
  static constexpr float kSecondBelowPanelY = -330;
  void ExitExec();

 private:
  bool heldFade_ = false;  // the menu opened during a fade and holds its overlay clear
};

}  // namespace kelpa
