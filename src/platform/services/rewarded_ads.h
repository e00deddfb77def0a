#pragma once
// The advertising service's rewarded adverts as the game sees them: whether an advert is ready,
// showing it, and the notice of how it ended: watched to the end (completed: the player earns the
// reward) or skipped (no reward). Notices wait in a queue that the GameServicesPump delivers once
// per frame, on the main thread and never inside the call that caused them, as a phone's
// advertising kit delivers its own.
//
// One implementation is installed for the run; until one is, none is ever ready.
// LocalRewardedAds is the stand-in the game ships: the game's own sponsor card, no network.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/texture.h"
#include "platform/services/service_answers.h"

namespace kelpa {

class RewardedAds {
 public:
  using Listener = std::function<void()>;

  RewardedAds() = default;
  RewardedAds(const RewardedAds&) = delete;
  RewardedAds& operator=(const RewardedAds&) = delete;
  virtual ~RewardedAds() = default;

  // The installed implementation, else one that is never ready; never null.
  static RewardedAds& Instance();
  // Installs the implementation for the run (null: none). Notices still waiting are dropped.
  static void SetInstance(std::unique_ptr<RewardedAds> ads);

  virtual bool IsReady() const = 0;
  // Shows an advert when one is ready; false (nothing shown) otherwise.
  virtual bool Show() = 0;
  virtual bool IsShowing() const = 0;

  // Hears how each advert ended; returns a handle for Unsubscribe. Either may be empty.
  int Subscribe(Listener completed, Listener skipped);
  void Unsubscribe(int handle);

  // Runs the notices queued before this call (the pump's job, once per frame).
  size_t DeliverNotices() { return notices_.Deliver(); }
  size_t PendingNotices() const { return notices_.Pending(); }

 protected:
  // Queues the notice for the next delivery.
  void Notify(bool completed);

 private:
  struct Listeners {
    Listener completed;
    Listener skipped;
  };
  ServiceAnswers notices_;
  std::map<int, Listeners> listeners_;
  int nextListener_ = 1;
};

// The stand-in: an advert is ready `cooldownSeconds` after the service starts and after each
// advert ends, as a network's next advert takes a moment to load. Show puts the sponsor card over
// everything (SponsorCard): the sponsor's picture, a countdown of `watchSeconds` and a skip
// button. The countdown runs on real time, so it plays over a paused game.
class LocalRewardedAds : public RewardedAds {
 public:
  struct Config {
    float cooldownSeconds = 3;
    float watchSeconds = 5;
    // The sponsor's picture, asked for at the first advert and kept; empty or null: a plain card.
    std::function<TexturePtr()> art;
    // Localisation key of the line under the picture; empty: none.
    std::string taglineKey;
  };

  LocalRewardedAds();
  explicit LocalRewardedAds(Config config);
  ~LocalRewardedAds() override;

  bool IsReady() const override;
  bool Show() override;
  bool IsShowing() const override { return showing_; }

  // The card's end: `completed` when the countdown ran out, else skipped.
  void Finish(bool completed);
  // Real seconds until the next advert is ready (0 when it is, or while one shows).
  float SecondsUntilReady() const;

 private:
  Config config_;
  TexturePtr art_;
  double readyAt_ = 0;  // real time since start-up
  bool showing_ = false;
  // Tells an open card whether this service is still there to hear its end.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kelpa
