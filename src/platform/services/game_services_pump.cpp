#include "platform/services/game_services_pump.h"

#include "platform/services/game_services.h"

namespace kelpa {

void GameServicesPump::PollEvents() {
  GameServices::Instance().DeliverAnswers();
}

}  // namespace kelpa
