#include "content/scenes/ride_splashes.h"

#include <string>

#include "content/materials.h"
#include "platform/core/time.h"
#include "platform/render/render_components.h"
#include "surfer/player_physic.h"
#include "wave/surroundings/lip_bottom_particle.h"
#include "wave/surroundings/splash_timer.h"

namespace kelpa {
namespace {

struct SplashLook {
  float rate;      // particles per second while it runs
  float speed;     // their start speed
  float size;      // and size
  float lifetime;  // s each lives
  float spread;
  float duration;  // s it runs before its timer stops it
};

constexpr SplashLook kLanding{260, 3.0f, 0.3f, 0.7f, 0.9f, 0.25f};
constexpr SplashLook kWipeOut{420, 5.0f, 0.5f, 1.1f, 0.8f, 0.6f};
constexpr SplashLook kLipFoot{160, 2.0f, 0.55f, 1.4f, 0.7f, 0.5f};
constexpr double kLipPuffEvery = 0.35;  // s between two puffs while in the barrel
constexpr float kLipPuffAhead = 5;      // units ahead of the surfer, per unit of wave size
constexpr float kLipDelay = 0.2f;       // s a puff stays at the lip's foot before it drifts
constexpr float kLipDrift = 4;          // units per second along the wave with the break
constexpr float kLipRise = 0.8f;
constexpr float kLipOut = 1.5f;  // and out in front of the face

GameObject* MakeSplash(const std::string& name, Vec3 at, const SplashLook& look) {
  GameObject* s = GameObject::Create(name);
  s->transform.SetPosition(at);
  auto* ps = s->AddComponent<ParticleSystem>();
  ps->emission.rateOverTime = look.rate;
  ps->startSpeed = look.speed;
  ps->startSize = look.size;
  ps->startLifetime = look.lifetime;
  ps->spread = look.spread;
  ps->material = MakeSprayMaterial();
  // It runs until its timer stops it, once.
  ps->loop = true;
  s->AddComponent<SplashTimer>()->duration = look.duration;
  ps->Play();
  return s;
}

}  // namespace

void RideSplashes::Start() {
  GameObject* player = GameObject::Find("Player");
  pp_ = player ? player->GetComponent<PlayerPhysic>() : nullptr;
}

void RideSplashes::Update() {
  const PlayerPhysic* pp = pp_.Get();
  if (!pp) return;
  if (pp->airTimes > airsSeen_) {
    airsSeen_ = pp->airTimes;
    MakeSplash("Splash", pp->surferPos, kLanding);
  }
  if (pp->wipeout && !wipeOutSeen_) {
    wipeOutSeen_ = true;
    MakeSplash("WipeOutSplash", pp->surferPos, kWipeOut);
  }
  const double now = Time::timeAsDouble();
  if (pp->tubeTime > 0 && !pp->wipeout && now >= nextLipPuff_) {
    nextLipPuff_ = now + kLipPuffEvery;
    // In the barrel the lip comes down ahead of the surfer, in front of the face.
    const float along = pp->waveDirectionLeft ? -1.0f : 1.0f;
    const Vec3 at(pp->surferPos.x + along * kLipPuffAhead * pp->waveSizeRatio, 0.2f * pp->waveSizeRatio,
                  0.6f * lipFootZ);
    GameObject* puff = MakeSplash("LipBottom", at, kLipFoot);
    auto* drift = puff->AddComponent<LipBottomParticle>();
    drift->delay = kLipDelay;
    drift->moveSpeed = Vec3(along * kLipDrift * pp->waveSizeRatio, kLipRise, kLipOut);
  }
}

}  // namespace kelpa
