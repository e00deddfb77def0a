/*
 * Each poll looks up the current instances afresh and delivers game answers before advert notices.
 */
#include "platform/services/game_services_pump.h"

#include "platform/services/game_services.h"
#include "platform/services/rewarded_ads.h"

namespace kelpa {

void GameServicesPump::PollEvents() {
  GameServices::Instance().DeliverAnswers();
  RewardedAds::Instance().DeliverNotices();
}

}  // namespace kelpa
