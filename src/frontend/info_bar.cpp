/*
 * Loops a position tween on its own object, set up once at start.
 */
#include "frontend/info_bar.h"

#include "platform/core/game_object.h"
#include "platform/ui/tween_position.h"

namespace kelpa {

void InfoBar::Start() {
  const Vec3 at = gameObject()->transform.localPosition;
  auto* tween = gameObject()->AddComponent<TweenPosition>();
  tween->from = at;
  // Mirrors x about the parent's origin: 900 runs to -900.
  tween->to = Vec3(-at.x, at.y, at.z);
  tween->duration = kDuration;
  tween->delay = kDelay;
  tween->style = UITweenStyle::Loop;
}

}  // namespace kelpa
