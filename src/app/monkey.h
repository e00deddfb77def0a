#pragma once
// --monkey SEED: random taps on whatever screen is shown, any button a finger could reach (pause,
// exit, erase and the board panel included), and random holds of the ride buttons. Its own random
// stream, so the game's draws stay those of --seed. Each action is logged as the script line that
// repeats it, with the frame it happened on:
//   monkey: frame 512 tap UI Root/BtnPause
// so tools/monkey can turn a failing run's log into a script that reproduces it.

#include <cstdint>
#include <random>
#include <string>

#include "platform/core/engine.h"

namespace kelpa {

class UIButton;

class Monkey : public EngineSystem {
 public:
  explicit Monkey(uint64_t seed) : random_(seed) {}
  // Acts at the start of a frame, before its fixed steps, as a finger would.
  void PollEvents() override;

  int Taps() const { return taps_; }

 private:
  UIButton* PickButton();

  std::mt19937_64 random_;
  int64_t nextAction_ = 30;
  std::string heldPath_;  // a ride button held down until the next action
  int taps_ = 0;
};

}  // namespace kelpa
