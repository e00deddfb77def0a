#pragma once
// A person's hands between the bot's wishes and the ride buttons (--bot-human): what the pilot wants
// of a button reaches it only after a reaction time, a press lasts a while, one button is pressed at
// most a few times a second, and each change comes a little late by a seeded amount. The pilot keeps
// deciding from what it sees now; the hands hold it to what a player's fingers could do about it.

#include <cstdint>
#include <deque>
#include <random>

namespace kelpa {
class UIButton;
}

namespace kelpa::bot {

struct HumanLimits {
  double reaction = 0.25;     // s from what the pilot reacts to until the button moves, at least
  double minPress = 0.1;      // s a press is held at least
  double minInterval = 0.25;  // s between two presses of one button: at most 4 a second
  double releaseGap = 0.04;   // s a finger is up at least between a release and the next press
  double jitter = 0.08;       // s of timing error at most, on top of the reaction
};

// One button's finger.
class Hand {
 public:
  // The pilot wants the button held (or let go, clicking on the way up as a tap does) from now on.
  // error: this change's timing error, 0..jitter.
  void Want(bool held, bool click, double now, double error, const HumanLimits& limits);
  // Presses and releases that are due by now, on the button.
  void Apply(double now, UIButton* button);
  // Up now, with nothing left to come.
  void Drop(UIButton* button);

  bool down() const { return down_; }

 private:
  struct Change {
    double at;
    bool held;
    bool click;
  };
  bool PressPending() const;

  std::deque<Change> pending_;
  bool down_ = false;  // as the button stands
  double lastPressAt_ = -1e9;
  double lastReleaseAt_ = -1e9;
};

// The four fingers' shared limits and timing error.
class Hands {
 public:
  explicit Hands(uint64_t seed) : rng_(seed) {}
  double Error();
  const HumanLimits& limits() const { return limits_; }

 private:
  HumanLimits limits_;
  std::mt19937_64 rng_;
};

}  // namespace kelpa::bot
