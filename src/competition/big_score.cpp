/*
 * Turns a score message into one coroutine that fills and enables the label, slides it to x 0,
 * waits, then slides it out.
 */
#include "competition/big_score.h"

#include <string>

#include "competition/score_manager.h"
#include "frame/global.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/ui_label.h"

namespace kelpa {

UILabel* BigScore::Label() const {
  if (auto* label = gameObject()->GetComponent<UILabel>()) return label;
  return gameObject()->GetComponentInChildren<UILabel>(true);
}

void BigScore::Start() {
  if (UILabel* label = Label()) label->SetEnabled(false);
}

bool BigScore::OnMessage(std::string_view name, int value) {
  if (name != "ShowBigScore") return false;
  ShowBigScore(value);
  return true;
}

void BigScore::ShowBigScore(int score) {
  // Otherwise an earlier run still waiting would slide the new score out too soon.
  StopAllCoroutines();
  StartCoroutine(ShowRoutine(score));
}

Routine BigScore::ShowRoutine(int score) {
  UILabel* label = Label();
  if (!label) co_return;
  label->SetEnabled(true);
  label->text = Global::GameMode == Global::GAMEMODE_TOUR ? ScoreManager::ConvScoreToString(score)
                                                          : std::to_string(score);
  GameObject* obj = label->gameObject();
  TweenPosition::Begin(obj, kSlide, Vec3(0, obj->transform.localPosition.y, 0));
  // Counted from the start of the slide in, so the label rests at the centre for about 1 second
  // (1.5 - 0.5).
  co_await WaitForSeconds(kHold);
  // Fetched again, as the label may have gone during the wait.
  label = Label();
  if (!label) co_return;
  obj = label->gameObject();
  Vec3 out = obj->transform.localPosition;
  out.x = kOutX;
  TweenPosition::Begin(obj, kSlide, out);
}

}  // namespace kelpa
