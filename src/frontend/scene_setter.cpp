/*
 * Start caches the screen once, and each frame's Report overwrites its values only while this card
 * covers the centre, so between cards the last report stands.
 */
#include "frontend/scene_setter.h"

#include "platform/core/gui.h"
#include "platform/ui/ui_widget.h"

namespace kelpa {

void SceneSetter::Start() {
  areaParent = GameObject::Find("AreaParent");
  areaSelect_ = GameObject::FindObjectOfType<AreaSelect>();
  Report();
}

void SceneSetter::LateUpdate() {
  Report();
}

void SceneSetter::Report() {
  AreaSelect* screen = areaSelect_.Get();
  const UIWidget* card = gameObject()->GetComponent<UIWidget>();
  // areaParent is used only as a presence test: without it nothing is reported.
  if (!screen || !areaParent || !card || !card->IsVisible()) return;
  const Rect r = card->ScreenRect();
  const Vec2 centre(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f);
  if (!r.Contains(centre)) return;
  screen->sceneName = SceneName;
  screen->sceneNo = SceneNo;
}

}  // namespace kelpa
