/*
 * Holds the one installed rewarded-advert service and carries each advert's outcome to its
 * subscribers. Show opens a SponsorCard whose end callback reaches Finish; Finish starts the next
 * cooldown and queues a notice through Notify, and the listeners run when DeliverNotices is
 * called. Readiness is worked out on demand from showing_ and readyAt_, so nothing has to be
 * updated each frame.
 */
#include "platform/services/rewarded_ads.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/sponsor_card.h"

namespace kelpa {
namespace {

// Never ready: what answers until the app installs an advertising service.
class NoRewardedAds : public RewardedAds {
 public:
  bool IsReady() const override { return false; }
  bool Show() override { return false; }
  bool IsShowing() const override { return false; }
};

std::unique_ptr<RewardedAds>& Installed() {
  static std::unique_ptr<RewardedAds> ads;
  return ads;
}

}  // namespace

RewardedAds& RewardedAds::Instance() {
  static NoRewardedAds none;
  auto& installed = Installed();
  // Chosen afresh on each call. SetInstance destroys the previous service, so a reference must not
  // be kept across it.
  return installed ? *installed : none;
}

void RewardedAds::SetInstance(std::unique_ptr<RewardedAds> ads) {
  Installed() = std::move(ads);
}

int RewardedAds::Subscribe(Listener completed, Listener skipped) {
  // Handles count up from 1 and are not reused, so a stale handle cannot remove a later
  // subscriber.
  const int handle = nextListener_++;
  listeners_[handle] = Listeners{std::move(completed), std::move(skipped)};
  return handle;
}

void RewardedAds::Unsubscribe(int handle) {
  listeners_.erase(handle);
}

void RewardedAds::Notify(bool completed) {
  notices_.Post([this, completed] {
    // A listener may unsubscribe itself or others while we walk.
    std::vector<int> handles;
    // Ascending handles give subscription order. A listener added during the walk misses this
    // notice.
    for (const auto& [handle, l] : listeners_) handles.push_back(handle);
    for (int handle : handles) {
      auto it = listeners_.find(handle);
      if (it == listeners_.end()) continue;
      // Copied, because a listener that unsubscribes itself erases the map entry holding the
      // function that is still running.
      const Listener l = completed ? it->second.completed : it->second.skipped;
      if (l) l();
    }
  });
}

LocalRewardedAds::LocalRewardedAds() : LocalRewardedAds(Config{}) {}

LocalRewardedAds::LocalRewardedAds(Config config) : config_(std::move(config)) {
  readyAt_ = Time::realtimeSinceStartupAsDouble() + config_.cooldownSeconds;
}

LocalRewardedAds::~LocalRewardedAds() {
  *alive_ = false;
}

bool LocalRewardedAds::IsReady() const {
  return !showing_ && Time::realtimeSinceStartupAsDouble() >= readyAt_;
}

float LocalRewardedAds::SecondsUntilReady() const {
  if (showing_) return 0;
  return static_cast<float>(std::max(readyAt_ - Time::realtimeSinceStartupAsDouble(), 0.0));
}

bool LocalRewardedAds::Show() {
  if (!IsReady()) return false;
  if (!art_ && config_.art) art_ = config_.art();
  showing_ = true;
  Log::Info("Rewarded ad shown");
  // The card can outlive this service, so its callback locks a weak reference before touching
  // `this`.
  std::weak_ptr<bool> alive = alive_;
  SponsorCard::Open({art_, config_.taglineKey, config_.watchSeconds, [this, alive](bool completed) {
                       const auto there = alive.lock();
                       if (there && *there) Finish(completed);
                     }});
  return true;
}

void LocalRewardedAds::Finish(bool completed) {
  if (!showing_) return;
  showing_ = false;
  // The cooldown counts from the advert's end: with the default 3 seconds, one ending at 20.0
  // allows the next from 23.0.
  readyAt_ = Time::realtimeSinceStartupAsDouble() + config_.cooldownSeconds;
  Log::Info(completed ? "Rewarded ad completed" : "Rewarded ad skipped");
  Notify(completed);
}

}  // namespace kelpa
