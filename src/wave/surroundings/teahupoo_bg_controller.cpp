#include "wave/surroundings/teahupoo_bg_controller.h"

#include <cmath>

#include "frame/global.h"
#include "platform/core/game_object.h"
#include "wave/wave_rider.h"

namespace kelpa {
namespace {

// The surfer's X: its surferPos is read from its body at the first step, so at scene start the
// object it sits on tells it.
float SurferStartX(WaveRider& rider) {
  if (auto* c = dynamic_cast<Component*>(&rider); c && c->gameObject()) return c->transform().Position().x;
  return rider.surferPos.x;
}

}  // namespace

void TeahupooBGController::Follow(WaveRider* rider, Component* component) {
  player = rider;
  playerAlive_ = component;
  watchPlayer_ = component != nullptr;
}

void TeahupooBGController::Start() {
  if (Global::mirror) {
    const Quat quarter = math::AngleAxis(90, Vec3(0, 1, 0));
    transform().SetPosition(quarter * transform().Position());
    transform().SetRotation(quarter * transform().Rotation());
  }
  goZ = transform().Position().z;
  playerX = player ? std::fabs(SurferStartX(*player)) : 0;
}

void TeahupooBGController::Update() {
  // The surfer can go before the scene does (a ride's end, a test's stand-in).
  if (watchPlayer_ && !playerAlive_) player = nullptr;
  if (!player) return;
  Vec3 p = transform().Position();
  p.z = goZ - kSlidePerUnit * (std::fabs(player->surferPos.x) - playerX);
  transform().SetPosition(p);
}

}  // namespace kelpa
