/*
 * Drives the balloon's fades through the states in `showing`. Show acts only from hidden or fading
 * out, Hide only from shown or fading in, so repeated calls are ignored. Show also raises
 * hideRun_, which ends a waiting HideExec.
 */
#include "frontend/menu_comment_controller.h"

#include "platform/core/game_object.h"
#include "platform/ui/localization.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/ui_widget.h"

namespace kelpa {

bool MenuCommentController::Japanese() {
  return Localization::Language() == "ja";
}

void MenuCommentController::Start() {
  if (auto* widget = gameObject()->GetComponent<UIWidget>()) widget->alpha = 0;
  showing = STATE_HIDE;
}

void MenuCommentController::Show() {
  if ((showing != STATE_HIDE && showing != STATE_FADEOUT) || !Japanese()) return;
  showing = STATE_FADEIN;
  // Shown again while fading out: the fade-out in progress must not hide it at its end.
  ++hideRun_;
  auto* fade = TweenAlpha::Begin(gameObject(), kFadeInTime, kShownAlpha);
  fade->onFinished.Add([this] { OnFinishedShow(); });
}

void MenuCommentController::OnFinishedShow() {
  // Hide may have come before the fade-in ended; the fading-out state must then stand.
  if (showing == STATE_FADEIN) showing = STATE_SHOW;
}

Routine MenuCommentController::ShowExec() {
  co_await WaitForSeconds(kFadeInTime);
  showing = STATE_SHOW;
}

void MenuCommentController::Hide() {
  if ((showing != STATE_SHOW && showing != STATE_FADEIN) || !Japanese()) return;
  StartCoroutine(HideExec());
}

Routine MenuCommentController::HideExec() {
  // If this run is 4 and Show raises the counter to 5, the next check below ends this run.
  const int run = ++hideRun_;
  showing = STATE_FADEOUT;
  co_await EndOfFrame();
  // Without this check, a Show during the wait would have its fade-in overridden by the fade-out.
  if (run != hideRun_) co_return;
  TweenAlpha::Begin(gameObject(), kFadeOutTime, 0);
  co_await WaitForSeconds(kFadeOutTime);
  if (run != hideRun_) co_return;
  showing = STATE_HIDE;
  if (auto* widget = gameObject()->GetComponent<UIWidget>()) widget->alpha = 0;
}

}  // namespace kelpa
