#pragma once
// An explanation balloon of a menu button: it fades in while the button is held and out when it
// is let go. Japanese interface only (the first-launch notice tells those players about them).
// Presentation clock: the fades are UI tweens.
//
// On the balloon's object, which carries its widget; Show and Hide are bound to the button's press
// and release.

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace kelpa {

class MenuCommentController : public ComponentT<MenuCommentController> {
 public:
  static constexpr int STATE_HIDE = 0;
  static constexpr int STATE_FADEOUT = 1;
  static constexpr int STATE_SHOW = 2;
  static constexpr int STATE_FADEIN = 3;

  static constexpr float kShownAlpha = 0.8f;
  static constexpr float kFadeInTime = 0.3f;
  static constexpr float kFadeOutTime = 1;

  int showing = STATE_HIDE;

  void Start() override;
  void Show();
  void Hide();
  void OnFinishedShow();
  Routine ShowExec();
  Routine HideExec();

 private:
  static bool Japanese();
  int hideRun_ = 0;  // the hide sequence that may still finish; a new Show cancels the running one
};

}  // namespace kelpa
