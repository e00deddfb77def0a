/*
 * Runs the panel that offers a surfboard for watching a rewarded advert, opened over a ride or
 * from the pause menu. Start subscribes to the advert's results, slides the panel in, hides the
 * pause button or menu it finds and holds the ride. A completed advert adds a board to the reserve
 * and stores it. Closing unsubscribes, slides the panel out and brings back what Start hid, and
 * finishing_ keeps both buttons from acting during that slide.
 */
#include "frontend/board_buy.h"

#include <string>

#include "competition/board_damage.h"
#include "frame/global.h"
#include "frame/stored_keys.h"
#include "frontend/pause_menu.h"
#include "frontend/ride_hold.h"
#include "platform/core/log.h"
#include "platform/services/alert_dialog.h"
#include "platform/services/rewarded_ads.h"
#include "platform/ui/localization.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/ui_button.h"
#include "sound/sound_manager.h"

namespace kelpa {
namespace {

GameObject* Child(GameObject* panel, const char* name) {
  Transform* t = panel->transform.Find(name);
  return t ? t->gameObject() : nullptr;
}

void Slide(GameObject* panel, float x) {
  TweenPosition* tween = TweenPosition::Begin(panel, BoardBuy::kSlideSeconds, Vec3(x, 0, 0));
  // The game is held while the panel is up: the slide runs on the real clock.
  tween->ignoreTimeScale = true;
  tween->easing = UIEasing::EaseOutCubic;
}

void PlaySE(int se) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(se);
}

}  // namespace

// Asks for an empty reserve, so one earned board closes the offer until it is used up. The limit
// is inclusive: a count equal to kMaxFreeBoardUsed still allows one more advert.
bool BoardBuy::OfferAvailable() {
  return Global::paidLeft == 0 && Stored::FreeBoardUsed.Get() <= kMaxFreeBoardUsed &&
         RewardedAds::Instance().IsReady();
}

void BoardBuy::Awake() {
  Ref<BoardBuy> self(this);
  // Each click goes through a Ref, so one that comes after the panel is destroyed does nothing. A
  // button that is not found is logged and the other is still bound.
  const auto bind = [&](const char* name, void (BoardBuy::*handler)()) {
    GameObject* obj = Child(gameObject(), name);
    UIButton* button = obj ? obj->GetComponent<UIButton>() : nullptr;
    if (!button) {
      Log::Error(std::string("BoardBuy: no button ") + name + " under " + gameObject()->name);
      return;
    }
    button->onClick.Add([self, handler] {
      if (BoardBuy* panel = self.Get()) (panel->*handler)();
    });
  };
  bind("Panel/BtnWatch", &BoardBuy::OnSingle);
  bind("Panel/BtnClose", &BoardBuy::OnClose);
  // Waits at the side from creation, so the panel is not seen in place before Start slides it to x
  // = 0.
  transform().localPosition = Vec3(kSlideX, 0, 0);
}

void BoardBuy::Start() {
  Ref<BoardBuy> self(this);
  adListener_ = RewardedAds::Instance().Subscribe(
      [self] {
        if (BoardBuy* panel = self.Get()) panel->RewardedAdCompletedHandler();
      },
      [self] {
        if (BoardBuy* panel = self.Get()) panel->RewardedAdSkippedHandler();
      });
  transform().localPosition = Vec3(kSlideX, 0, 0);
  Slide(gameObject(), 0);

  // The message stays up only for a player with no board left at all, free or paid.
  if (Global::boardLeft != 0) {
    if (GameObject* message = Child(gameObject(), "Panel/Message")) message->SetActive(false);
  }
  if (GameObject* b = GameObject::Find("BtnPause")) {
    // Remembering the button also marks that the panel was opened over the ride: Finish lets the
    // ride go only when this is set.
    btnPause = b;
    b->SetActive(false);
  }
  if (GameObject* menu = GameObject::FindWithTag(PauseMenu::kTag)) {
    Log::Info("PauseMenu is not null");
    pauseMenu = menu;
    menu->SetActive(false);
  } else {
    Log::Info("PauseMenu is null");
  }
  HoldRide(true);
  soldOut = Child(gameObject(), "Panel/SoldOut");
  if (GameObject* cover = soldOut.Get()) cover->SetActive(!OfferAvailable());
}

void BoardBuy::Update() {
  if (finishing_) return;
  // The local advert is ready again a moment after a skip: the offer stands again.
  if (GameObject* cover = soldOut.Get(); cover && cover->activeSelf() && OfferAvailable()) {
    cover->SetActive(false);
  }
  ClearFadeOverlay();
}

void BoardBuy::OnDestroy() {
  StopListening();
}

void BoardBuy::StopListening() {
  // Both OnClose and OnDestroy come here, and -1 marks the subscription as gone, so the second
  // call does nothing.
  if (adListener_ < 0) return;
  RewardedAds::Instance().Unsubscribe(adListener_);
  adListener_ = -1;
}

void BoardBuy::OnSingle() {
  // The offer is checked again at the press, since it may have ended after the cover was lifted.
  // No board is given here; that waits for the completed handler.
  if (!finishing_ && OfferAvailable()) {
    PlaySE(SoundManager::SE_BUTTON_PUSH);
    RewardedAds::Instance().Show();
    if (GameObject* menu = pauseMenu.Get()) {
      if (auto* pm = menu->GetComponent<PauseMenu>()) pm->useShop = true;
    }
  }
  Log::Info("OnSingle");
}

// The totals come first because the gauge is refreshed after them: with freeLeft 0 and paidLeft 0,
// the reserve becomes 1 and boardLeft 1. The reserve and the advert count are both set before the
// one Commit, so they are written together.
void BoardBuy::RewardedAdCompletedHandler() {
  Global::paidLeft += 1;
  // The count the tour reads goes up with the reserve, even on a screen without the gauge.
  Global::boardLeft = Global::freeLeft + Global::paidLeft;
  if (GameObject* gauge = GameObject::Find("DamageGauge")) {
    if (auto* damage = gauge->GetComponent<BoardDamage>()) damage->SetBoardsNum();
  }
  Stored::PaidLeft.Set(Global::paidLeft);
  Stored::FreeBoardUsed.Set(Stored::FreeBoardUsed.Get() + 1);
  Stored::Commit();
  BoardBuyDialog::PopUp(1);
  // With a board in reserve OfferAvailable is false, so Update leaves this cover on.
  if (GameObject* cover = soldOut.Get()) cover->SetActive(true);
  if (GameObject* message = Child(gameObject(), "Panel/Message")) message->SetActive(false);
}

void BoardBuy::RewardedAdSkippedHandler() {
  Log::Info("Rewarded ad was skipped. The user should NOT be rewarded.");
  // A skip covers the offer only if no further advert is ready; Update uncovers it when one is.
  if (GameObject* cover = soldOut.Get(); cover && !RewardedAds::Instance().IsReady()) cover->SetActive(true);
}

void BoardBuy::OnClose() {
  if (finishing_) return;
  Log::Info("BoardBuy OnClose()");
  PlaySE(SoundManager::SE_SELECT);
  // Unsubscribed before the slide out, so an advert result arriving during it no longer reaches
  // this panel.
  StopListening();
  Finish();
}

// Leaves on the side opposite to the one it came from. The callback is added to the tween that
// Slide has just begun on this object, so Slide has to come first.
void BoardBuy::Finish() {
  finishing_ = true;
  Slide(gameObject(), -kSlideX);
  Ref<BoardBuy> self(this);
  gameObject()->GetComponent<TweenPosition>()->onFinished.Add([self] {
    if (BoardBuy* panel = self.Get()) panel->OnFinishTween();
  });
  if (GameObject* b = btnPause.Get()) {
    HoldRide(false);
    b->SetActive(true);
  }
  // Opened from the pause menu: the ride stays held and the menu takes over again.
}

void BoardBuy::OnFinishTween() {
  // The menu returns only after the panel has slid out; if none was remembered, the panel is
  // simply removed.
  if (GameObject* menu = pauseMenu.Get()) menu->SetActive(true);
  GameObject::Destroy(gameObject());
}

std::string BoardBuyDialog::Message(int boardNum) {
  const std::string n = std::to_string(boardNum);
  if (Localization::Language() == "ja") {
    return "サーフボードが" + n + "枚追加されました。\n※所有枚数は右上DAMAGEゲージの左側に表示されています。";
  }
  // English needs a separate singular, while the Japanese sentence serves for any number: 2 gives
  // "Added 2 surfboards."
  if (boardNum == 1) {
    return "Added 1 surfboard.\nThe number of your board is displayed in the upper right of the screen.";
  }
  return "Added " + n +
         " surfboards.\nThe number of your board is displayed in the upper right of the screen.";
}

void BoardBuyDialog::PopUp(int boardNum) {
  AlertDialog::Show("Thank you!", Message(boardNum), {"Okay"});
}

}  // namespace kelpa
