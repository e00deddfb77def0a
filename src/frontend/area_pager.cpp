/*
 * Compares the spot screen's card position with the last one shown each frame, and restyles the
 * row of dots only when they differ.
 */
#include "frontend/area_pager.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_widget.h"

namespace kelpa {

void AreaPager::Start() {
  screen_ = GameObject::FindObjectOfType<AreaSelect>();
  // No card has position -1, so the Update below styles the dots at once if the screen was found.
  shown_ = -1;
  Update();
}

void AreaPager::Update() {
  const AreaSelect* screen = screen_.Get();
  if (screen && screen->pos != shown_) Show(screen->pos);
}

void AreaPager::Show(int current) {
  shown_ = current;
  int i = 0;
  for (Transform* dot : transform().Children()) {
    const bool lit = i++ == current;
    if (auto* w = dot->gameObject()->GetComponent<UIWidget>()) w->color = lit ? currentColor : dotColor;
    dot->localScale = lit ? Vec3(1.5f, 1.5f, 1) : Vec3(1, 1, 1);
  }
}

}  // namespace kelpa
