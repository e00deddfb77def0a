#pragma once
// The rewarded advert of the local stand-in: a full-screen card over everything (its own UI root
// and modal layer, surviving scene loads) with the sponsor's picture filling the screen, a
// "SPONSORED" tag, the countdown to the reward with a bar along the bottom, and a skip button (Esc
// and the pad's East button take it). The countdown runs on the unscaled clock, so it plays over a
// paused game. It ends once: completed when the countdown runs out, skipped by the button or when
// the card goes before that.

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/texture.h"

namespace kelpa {

class UILabel;
class UISprite;
class UITexture;

class SponsorCard : public ComponentT<SponsorCard> {
 public:
  static constexpr const char* kObjectName = "SponsorCard";
  // In front of the services' screens and dialogs.
  static constexpr int kDepth = 2000;

  struct Content {
    TexturePtr art;          // null: the card's plain colours
    std::string taglineKey;  // empty: no tagline
    float seconds = 5;
    std::function<void(bool completed)> done;
  };

  static SponsorCard* Open(Content content);

  // What the skip button does.
  void Skip() { End(false); }
  float SecondsLeft() const { return left_; }
  bool Ended() const { return ended_; }

  void Update() override;
  void OnDestroy() override;

 private:
  void End(bool completed);
  void FitPicture();
  void ShowCountdown();

  Content content_;
  float left_ = 0;
  bool ended_ = false;
  int shownSecond_ = -1;
  UITexture* picture_ = nullptr;
  UILabel* countdown_ = nullptr;
  UISprite* progress_ = nullptr;
};

}  // namespace kelpa
