/*
 * Fills one ranking row and makes the player's row pulse: Awake looks up the labels not already
 * set, so it must run before SetRankData, which skips a label still missing.
 */
#include "frontend/rank_data.h"

#include "frontend/tour_text.h"
#include "platform/core/game_object.h"
#include "platform/ui/tween_color.h"

namespace kelpa {
namespace {

UILabel* ChildLabel(GameObject* go, const char* path) {
  Transform* t = go->transform.Find(path);
  return t ? t->gameObject()->GetComponent<UILabel>() : nullptr;
}

}  // namespace

void RankData::Awake() {
  if (!country) country = ChildLabel(gameObject(), "CountryBG/CountryName");
  if (!name) name = ChildLabel(gameObject(), "Name");
  if (!points) points = ChildLabel(gameObject(), "Points");
}

void RankData::SetRankData(const std::string& _country, const std::string& _name, int _points, bool player) {
  if (country) country->text = _country;
  if (name) name->text = _name;
  if (points) points->text = GroupedNumber(_points);
  if (!player) return;
  Transform* bg = gameObject()->transform.Find("BGBlack");
  if (!bg) return;
  // PingPong runs the one-second tween back and forth, so the background keeps swinging between
  // its own colour and dark red instead of stopping there.
  auto* tween = TweenColor::Begin(bg->gameObject(), 1, Color{0.37f, 0, 0, 1});
  tween->style = UITweenStyle::PingPong;
  tween->easing = UIEasing::EaseInOutSine;
}

}  // namespace kelpa
