#include "wave/surroundings/tube_spit.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/render_components.h"
#include "sound/sound_manager.h"
#include "wave/wave_rider.h"

namespace kelpa {
namespace {
constexpr float kBehindSurferX = 6;
constexpr float kPush = 0.1f;  // per step, added to surferVel.x
constexpr float kVolume = 0.3f;
}  // namespace

void TubeSpit::Start() {
  ps = gameObject()->GetComponent<ParticleSystem>();
  if (ps) ps->Stop();
  player = GameObject::Find("Player");
  pf = player ? player->GetComponent<WaveRider>() : nullptr;
  if (!ps || !pf)
    Log::Warning("TubeSpit: needs a particle effect on its object and the surfer on \"Player\"");
  // The effect is made for a wave running towards -X. The surfer's own position is read from its
  // body at the first step; at scene start the body (mirrored by then) says the same.
  if (player && player->transform.Position().x > 0) transform().Rotate(Vec3(0, 0, -180));
}

void TubeSpit::BlowSpit() {
  if (!pf) return;
  const bool towardsMinusX = pf->surferPos.x < 0;
  Vec3 p = transform().Position();
  p.x = towardsMinusX ? pf->surferPos.x + kBehindSurferX : pf->surferPos.x - kBehindSurferX;
  transform().SetPosition(p);
  pf->surferVel.x += towardsMinusX ? -kPush : kPush;
  if (ps) ps->Play();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE_SPIT, kVolume);
}

}  // namespace kelpa
