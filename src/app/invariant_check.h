#pragma once
// --check-invariants: after every scene load (on the first frame of the new scene, once objects that
// removed themselves are gone) the state every screen relies on is checked, and each load is logged
// with the resident memory so a long run shows whether it keeps growing:
//   invariants: load 12 scene Ocean1 rss_kb 183220
// A broken one is an error line ("invariant broken after loading Ocean1: ...") and fails the run.

#include <string>

#include "platform/core/engine.h"

namespace kelpa {

class InvariantCheck : public EngineSystem {
 public:
  void OnSceneLoaded() override { pending_ = true; }
  void PollEvents() override;

  bool Broken() const { return broken_; }
  int Loads() const { return loads_; }

  // What is wrong with the running game now, or empty.
  static std::string Problem();

 private:
  bool pending_ = false;
  bool broken_ = false;
  int loads_ = 0;
};

}  // namespace kelpa
