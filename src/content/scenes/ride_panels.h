#pragma once

namespace kelpa {

class GameObject;

// The panels a ride opens over its screen, built as inactive templates at the top of the scene
// (their copies go under "UI Root", where paths find only the copy):
// "PauseMenu" (tag "pausemenu": "Panel/BtnResume", "Panel/BtnExit" and the board button
// "BoardShop" below the panel) and "BoardBuyPanel" ("Panel/Message", "Panel/BtnWatch" under its
// cover "Panel/SoldOut", "Panel/BtnClose"). Both are modal and lie in front of the ride screen.
// The pause button "BtnPause" gets its Pause, which opens the menu. Call after BuildRideHud.
struct RidePanels {
  GameObject* pauseMenu = nullptr;
  GameObject* boardBuyPanel = nullptr;  // for PlayerPhysic::boardBuyPanel
};
RidePanels BuildRidePanels();

}  // namespace kelpa
