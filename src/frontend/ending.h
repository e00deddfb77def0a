#pragma once
// The ending after a world title (scene "Ending"): the champion's closing show with its music; when
// the show is over (or the player taps), the opening scene follows. The slot was saved for the next
// season before this scene opened.

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace kelpa {

class Ending : public ComponentT<Ending> {
 public:
  static constexpr int kMusic = 7;

  float showTime = 12;  // seconds of the show before it finishes by itself

  void Start() override;
  void Finish();

 private:
  bool finishing_ = false;
  Routine Show();
  Routine FinishRoutine();
};

}  // namespace kelpa
