// The local stand-in for rewarded adverts: ready a few seconds after start-up and after each
// advert, the sponsor card with its countdown on the real clock, and the completed or skipped
// notice, heard once, never inside the call that caused it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/services/rewarded_ads.h"
#include "platform/services/sponsor_card.h"
#include "platform/ui/ui_button.h"
#include "ui_fixture.h"

namespace kelpa {
namespace {

class RewardedAdsTest : public UIFixture {
 protected:
  RewardedAdsTest() {
    engine.SetVirtualClock(true);
    Time::SetTargetFrameRate(60);
    LocalRewardedAds::Config config;
    config.cooldownSeconds = 2;
    config.watchSeconds = 5;
    auto owned = std::make_unique<LocalRewardedAds>(config);
    ads = owned.get();
    RewardedAds::SetInstance(std::move(owned));
    RewardedAds::Instance().Subscribe([this] { heard.push_back("completed"); },
                                      [this] { heard.push_back("skipped"); });
  }
  ~RewardedAdsTest() override {
    engine.DestroyAll();
    RewardedAds::SetInstance(nullptr);
  }

  // Seconds of frames, the notices delivered at the start of each as the pump does.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) {
      RewardedAds::Instance().DeliverNotices();
      engine.RunFrame();
    }
  }
  static SponsorCard* Card() {
    GameObject* obj = GameObject::Find(SponsorCard::kObjectName);
    return obj ? obj->GetComponent<SponsorCard>() : nullptr;
  }

  LocalRewardedAds* ads = nullptr;
  std::vector<std::string> heard;
};

TEST_F(RewardedAdsTest, AWatchedAdvertCompletesAfterItsCountdownEvenOverAPausedGame) {
  EXPECT_FALSE(ads->IsReady()) << "the first advert takes a moment to load";
  EXPECT_FALSE(ads->Show());
  EXPECT_FALSE(Card());
  Run(2.1f);
  ASSERT_TRUE(ads->IsReady());

  Time::SetTimeScale(0);  // the board panel holds the game while the advert plays
  ASSERT_TRUE(ads->Show());
  EXPECT_TRUE(ads->IsShowing());
  EXPECT_FALSE(ads->IsReady()) << "one advert at a time";
  Run(4.5f);
  ASSERT_NE(Card(), nullptr);
  EXPECT_NEAR(Card()->SecondsLeft(), 0.5f, 0.05f);
  EXPECT_TRUE(heard.empty());

  Run(0.6f);
  EXPECT_FALSE(Card());
  EXPECT_EQ(heard, std::vector<std::string>{"completed"});
  EXPECT_FALSE(ads->IsReady()) << "the next advert loads anew";
  Run(2.1f);
  EXPECT_TRUE(ads->IsReady());
  EXPECT_EQ(heard.size(), 1u);
  Time::SetTimeScale(1);
}

TEST_F(RewardedAdsTest, SkippingOrLosingTheCardGivesASkippedNoticeAfterTheCall) {
  Run(2.1f);
  ASSERT_TRUE(ads->Show());
  Run(1);
  Card()->gameObject()->transform.Find("BtnSkip")->gameObject()->GetComponent<UIButton>()->Click();
  EXPECT_TRUE(heard.empty()) << "the notice comes with the next frame, not inside the tap";
  Run(0.1f);
  EXPECT_EQ(heard, std::vector<std::string>{"skipped"});

  Run(2.1f);
  ASSERT_TRUE(ads->Show());
  engine.DestroyAll();  // the run ends with the card up
  Run(0.1f);
  EXPECT_EQ(heard, (std::vector<std::string>{"skipped", "skipped"}));
}

}  // namespace
}  // namespace kelpa
