/*
 * Funnels the pause button, a lost focus and a minimised window into onPause, which opens one menu
 * and holds the ride, while Start releases whatever hold an earlier ride left behind.
 */
#include "frontend/pause.h"

#include "frontend/board_buy.h"
#include "frontend/pause_menu.h"
#include "frontend/ride_hold.h"
#include "platform/core/log.h"

namespace kelpa {

void Pause::Start() {
  HoldRide(false);
}

GameObject* Pause::OpenMenu() {
  return GameObject::FindWithTag(PauseMenu::kTag);
}

void Pause::onPause() {
  // A menu or the board panel is up already: the ride is held by it.
  if (OpenMenu() || GameObject::Find(BoardBuy::kObjectName)) return;
  if (!pauseMenu) {
    // Returning before HoldRide matters: a ride held with no menu over it would have no button to
    // resume it.
    Log::Error("Pause: the ride scene gave no pause menu template");
    return;
  }
  Log::Info("pause true");
  GameObject* root = GameObject::Find("UI Root");
  // Without a "UI Root" the copy gets no parent.
  GameObject* menu = GameObject::Instantiate(pauseMenu, root ? &root->transform : nullptr);
  menu->SetActive(true);
  HoldRide(true);
}

void Pause::onPauseTest() {
  Log::Info("pause test");
}

void Pause::onPauseTestPress() {
  Log::Info("pause press");
}

void Pause::onPauseTestRelease() {
  Log::Info("pause release");
}

void Pause::OnApplicationFocus(bool focused) {
  if (!focused) onPause();
}

void Pause::OnApplicationPause(bool paused) {
  if (paused) onPause();
}

}  // namespace kelpa
