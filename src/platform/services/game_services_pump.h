#pragma once
// Delivers the platform services' answers once per frame, at the start of the frame with the
// platform events (before Start and the updates), so an answer to a request of one frame is heard
// in the next: the game services' answers, then the rewarded adverts' notices. The app adds it to
// the engine for the run.

#include "platform/core/engine.h"

namespace kelpa {

class GameServicesPump : public EngineSystem {
 public:
  void PollEvents() override;
};

}  // namespace kelpa
