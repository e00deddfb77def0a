#pragma once
// The board panel over a ride of the world tour: one reserve board for watching a rewarded
// advert, at most three times between two visits of the world map. It opens by itself when the
// last board breaks and from the pause menu's board button (PlayerPhysic::OpenBoardBuyPanel makes
// it from the scene's template under "UI Root"), slides in from the right, holds the ride while it
// is up and slides out to the left. Opened from the pause menu it hands back to the menu, the ride
// still held; opened by a broken board it lets the ride go on.
//
// Its objects (under the template's "Panel"): "Message" (no board left), "SoldOut" (the cover over
// the advert offer while it is not available), and the buttons "BtnWatch" (OnSingle) and
// "BtnClose" (OnClose), bound when a copy wakes.
//
// Frame clock: the slides and the cover run every frame on the unscaled clock, over the paused
// game.

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kelpa {

class BoardBuy : public ComponentT<BoardBuy> {
 public:
  static constexpr const char* kObjectName = "BoardBuyPanel";
  static constexpr float kSlideX = 2000;       // design pixels off to the right before, left after
  static constexpr float kSlideSeconds = 1;    // of each slide
  static constexpr int kMaxFreeBoardUsed = 2;  // "FreeBoardUsed" at most this for the offer

  Ref<GameObject> btnPause;   // "BtnPause", when it was shown as the panel opened
  Ref<GameObject> pauseMenu;  // the pause menu, when it was open
  Ref<GameObject> soldOut;    // "SoldOut"

  // No reserve board, fewer than three adverts rewarded since the world map, an advert ready.
  static bool OfferAvailable();

  // Creation: the buttons, and off to the right.
  void Awake() override;
  // Scene start: listens for the advert, slides in, takes over from the button or the menu and
  // holds the ride.
  void Start() override;
  // The cover follows the offer (an advert ready again after a skip lifts it); a paused fade's
  // overlay is held clear.
  void Update() override;
  void OnDestroy() override;

  void OnSingle();
  void RewardedAdCompletedHandler();
  void RewardedAdSkippedHandler();
  void OnClose();
  void Finish();
  void OnFinishTween();

 private:
  void StopListening();

  int adListener_ = -1;
  bool finishing_ = false;
};

// The notice of boards added.
class BoardBuyDialog {
 public:
  static void PopUp(int boardNum);
  static std::string Message(int boardNum);  // in the interface language
};

}  // namespace kelpa
