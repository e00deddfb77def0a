/*
 * Shows a full-screen sponsor card with a countdown and reports once whether it was watched to the
 * end. Open builds the widgets and stores the content; Update then refits the picture, runs the
 * time down and calls End(true) at zero. End and OnDestroy both hand over the result, and ended_
 * ensures that only the first of them does. The layout hangs on screen anchors and the visible
 * rectangle, so it follows the window's shape while the card is up.
 */
#include "platform/services/sponsor_card.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/services/services_panel.h"
#include "platform/services/services_texts.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_modal.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"

namespace kelpa {
namespace {

constexpr float kCover = 2;  // the backdrop and bands span twice the canvas: any window shape is covered
constexpr int kBandHeight = 150;
constexpr int kBarHeight = 8;
const Color kBackdrop{0.03f, 0.07f, 0.14f, 1};
const Color kTag{0.02f, 0.06f, 0.12f, 0.62f};
const Color kBar{1, 0.82f, 0.3f, 1};

void Anchor(UIWidget* w, UIAnchor anchor, Vec2 offset) {
  w->anchor = anchor;
  w->anchorOffset = offset;
}

// Replaces the first {0} with the seconds, so each language can place the number where it likes. A
// text without the mark is returned unchanged.
std::string RewardText(int seconds) {
  std::string text = Localization::Get("gs_ad_reward_in");
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(seconds));
  return text;
}

}  // namespace

SponsorCard* SponsorCard::Open(Content content) {
  LoadServicesTexts();
  GameObject* root = GameObject::Create(kObjectName);
  root->AddComponent<UIRoot>();
  auto* modal = root->AddComponent<UIModal>();
  GameObject::DontDestroyOnLoad(root);
  auto* card = root->AddComponent<SponsorCard>();
  card->content_ = std::move(content);
  // A negative duration counts as 0, and a card with 0 seconds ends as completed on its first
  // Update.
  card->left_ = std::max(card->content_.seconds, 0.0f);

  const Vec2 cover(UIRoot::kDesignWidth * kCover, UIRoot::kDesignHeight * kCover);
  PanelSprite(root, "Backdrop", {0, 0}, cover, "white", kBackdrop, kDepth);
  GameObject* pictureObj = GameObject::Create("Picture", &root->transform);
  card->picture_ = pictureObj->AddComponent<UITexture>();
  card->picture_->texture = card->content_.art;
  card->picture_->depth = kDepth + 1;
  // Without art the picture is switched off and the plain backdrop shows instead.
  card->picture_->SetEnabled(card->content_.art != nullptr);
  // progress_ is not built yet, so this call fits only the picture; the bar gets its visible width
  // from the first Update.
  card->FitPicture();

  // Darker bands at the top and the bottom, so the tag, the countdown and the tagline read on any
  // picture.
  UISprite* top = PanelSprite(root, "TopShade", {0, 0}, {cover.x, kBandHeight}, "fade", Color{0, 0, 0, 0.55f},
                              kDepth + 2);
  // The offset is half the band's height, so the 150-high band, centred 75 below the top, sits
  // flush with the edge.
  Anchor(top, UIAnchor::Top, {0, -kBandHeight / 2.0f});
  UISprite* bottom = PanelSprite(root, "BottomShade", {0, 0}, {cover.x, kBandHeight}, "rise",
                                 Color{0, 0, 0, 0.62f}, kDepth + 2);
  Anchor(bottom, UIAnchor::Bottom, {0, kBandHeight / 2.0f});

  UISprite* tag = PanelSprite(root, "Sponsored", {0, 0}, {190, 44}, "button", kTag, kDepth + 3);
  Anchor(tag, UIAnchor::TopLeft, {130, -50});
  UILabel* tagText = PanelLabel(tag->gameObject(), "Label", {0, 0}, 180, 20, panel_style::kText, kDepth + 4);
  tagText->key = "gs_ad_sponsored";
  tagText->bold = true;

  // The countdown, and beside it the way out without the reward.
  UISprite* badge = PanelSprite(root, "Countdown", {0, 0}, {250, 56}, "button", kTag, kDepth + 3);
  Anchor(badge, UIAnchor::TopRight, {-340, -50});
  card->countdown_ =
      PanelLabel(badge->gameObject(), "Label", {0, 0}, 240, 24, panel_style::kGold, kDepth + 4);
  card->countdown_->bold = true;
  // The click handler looks the card up through this reference and does nothing if Get returns
  // null.
  Ref<SponsorCard> ref(card);
  UIButton* skip = PanelButton(root, "BtnSkip", {0, 0}, {170, 56}, panel_style::kButtonQuiet, "gs_ad_skip",
                               "", kDepth + 3, [ref] {
                                 if (SponsorCard* c = ref.Get()) c->Skip();
                               });
  Anchor(skip->gameObject()->GetComponent<UIWidget>(), UIAnchor::TopRight, {-120, -50});
  modal->backButton = skip;

  if (!card->content_.taglineKey.empty()) {
    UILabel* tagline = PanelLabel(root, "Tagline", {0, 0}, 1100, 34, Color::White(), kDepth + 4);
    tagline->key = card->content_.taglineKey;
    tagline->bold = true;
    tagline->shadowColor = Color{0, 0, 0, 0.6f};
    tagline->shadowOffset = Vec2(2, -2);
    Anchor(tagline, UIAnchor::Bottom, {0, 52});
  }
  card->progress_ =
      PanelSprite(root, "Progress", {0, 0}, {cover.x / 2, kBarHeight}, "white", kBar, kDepth + 5);
  // The bar starts empty and fills as time passes, opposite to the falling number in the badge.
  card->progress_->fillAmount = 0;
  Anchor(card->progress_, UIAnchor::Bottom, {0, kBarHeight / 2.0f});
  // Puts the first number in the badge now, so the card does not wait for an Update to show it.
  card->ShowCountdown();
  return card;
}

void SponsorCard::FitPicture() {
  const Rect visible = UIRoot::VisibleDesignRect();
  // The countdown's bar runs along the whole bottom edge, whatever the window's shape.
  if (progress_) progress_->width = static_cast<int>(std::ceil(visible.width));
  if (!picture_ || !content_.art) return;
  // Cover the visible area, keeping the picture's shape: what sticks out on the long side is cut.
  const float artAspect = static_cast<float>(content_.art->width()) / std::max(content_.art->height(), 1);
  // The lower bound of 1 on both heights keeps a zero-height picture or window from dividing by
  // zero.
  const float screenAspect = visible.width / std::max(visible.height, 1.0f);
  // Rounded up with 2 pixels to spare, so fractional sizes leave no uncovered strip at the edges.
  picture_->width = static_cast<int>(std::ceil(visible.width)) + 2;
  picture_->height = static_cast<int>(std::ceil(visible.height)) + 2;
  // A 16:9 screen with 4:3 art shows 1.333 / 1.778 = 0.75 of the picture's height, starting at
  // 0.125, so an eighth is cut at the top and at the bottom. The other branch does the same to the
  // width.
  if (screenAspect > artAspect) {
    const float shown = artAspect / screenAspect;  // of the picture's height
    picture_->uvRect = Rect{0, (1 - shown) / 2, 1, shown};
  } else {
    const float shown = screenAspect / artAspect;  // of its width
    picture_->uvRect = Rect{(1 - shown) / 2, 0, shown, 1};
  }
}

void SponsorCard::ShowCountdown() {
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time has run out. The text
  // is rebuilt only when this whole number changes, not every frame.
  const int second = static_cast<int>(std::ceil(left_));
  if (countdown_ && second != shownSecond_) countdown_->text = RewardText(second);
  shownSecond_ = second;
  // A duration of 0 would divide by zero, so the bar is left empty then. With 2 of 5 seconds left
  // the fill is 1 - 0.4 = 0.6.
  if (progress_ && content_.seconds > 0) {
    progress_->fillAmount = std::clamp(1 - left_ / content_.seconds, 0.0f, 1.0f);
  }
}

void SponsorCard::Update() {
  if (ended_) return;
  // Repeated each frame because the window can change shape while the card is up.
  FitPicture();
  // Uses unscaled time, so the countdown still runs while the game is paused by its time scale.
  left_ = std::max(left_ - Time::unscaledDeltaTime(), 0.0f);
  ShowCountdown();
  if (left_ <= 0) End(true);
}

void SponsorCard::End(bool completed) {
  if (ended_) return;
  // Set before the destruction and the callback, so the OnDestroy that follows does not report a
  // second result.
  ended_ = true;
  if (auto* modal = gameObject()->GetComponent<UIModal>()) modal->SetEnabled(false);
  GameObject::Destroy(gameObject());
  // Moved out before the call, so the callback runs from a local and content_ no longer owns it.
  if (auto done = std::move(content_.done)) done(completed);
}

void SponsorCard::OnDestroy() {
  // Taken away before its end (the run ends): the player did not watch the advert to the end.
  if (ended_) return;
  ended_ = true;
  // The owner still has to hear of the end: without this call LocalRewardedAds would keep showing_
  // set and never be ready again.
  if (auto done = std::move(content_.done)) done(false);
}

}  // namespace kelpa
