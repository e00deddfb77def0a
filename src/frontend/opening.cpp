/*
 * Start looks up the scene's objects, restores the stored settings and begins the muffled wave
 * sound at zero volume. FixedUpdate then compares positions with thresholds to switch sounds,
 * trigger the surfer's animation and play the spray. A press goes through DemoCancel to
 * DemoFinishing, which loads the title.
 */
#include "frontend/opening.h"

#include "frame/global.h"
#include "frame/level_load_fade.h"
#include "frame/stored_keys.h"
#include "platform/core/log.h"
#include "platform/input/input_events.h"
#include "platform/render/render_components.h"
#include "platform/services/game_services.h"
#include "sound/sound_manager.h"

namespace kelpa {
namespace {

constexpr const char* kSurfer = "Surfer";
constexpr const char* kBlow = "Blow";
constexpr const char* kFigure = "Surfer/kaito_trunks";
constexpr const char* kAccelTrigger = "AccelTrigger";
constexpr float kMuffledFadeIn = 2;
constexpr float kCrossFade = 0.5f;
constexpr float kSpitVolume = 0.05f;
constexpr float kCancelFade = 1;
constexpr float kFinishFade = 2;
constexpr float kFadeOut = 2;
constexpr float kFadeIn = 1;

// A missing object is logged and returned as null; the demo carries on without it, since the users
// check for null.
GameObject* Required(const char* path) {
  GameObject* obj = GameObject::Find(path);
  if (!obj) Log::Error(std::string("Opening: no \"") + path + "\" in the scene");
  return obj;
}

}  // namespace

void Opening::Start() {
  surfer = Required(kSurfer);
  blow = Required(kBlow);
  GameObject* figure = Required(kFigure);
  anim = figure ? figure->GetComponent<Animator>() : nullptr;
  seSet = false;
  spitSet = false;

  // The settings the settings screen stored: here is where a new run takes them up again.
  SoundManager* sound = SoundManager::Instance();
  if (sound) {
    sound->volume.BGM = Stored::Music.Get();
    sound->volume.SE = Stored::SE.Get();
  }
  Global::lowLevel = Stored::LowLevel.Get(Global::lowLevel);

  if (sound) {
    // Begins silent so that the next call can raise it to full over two seconds.
    sound->PlaySE(SoundManager::SE_WAVE1_HICUT, 0, true, 0, 0);
    sound->SetSEVol(SoundManager::SE_WAVE1_HICUT, 1, kMuffledFadeIn);
  }
  GameServices& services = GameServices::Instance();
  // The demo is shown again after an ending or a game over, when the services may already be up.
  if (!services.IsInitialised()) services.Initialise();
  // Takes the present count as the baseline, so earlier presses do not skip the demo.
  presses_ = InputDevices::PressCount();
}

void Opening::FixedUpdate() {
  // Presses made while a fade runs are let go, not kept for later.
  const uint64_t presses = InputDevices::PressCount();
  // Comparing counts also catches a press that began and ended between two fixed steps.
  const bool pressed = presses != presses_;
  presses_ = presses;
  if (LevelLoadFade::Fading()) return;

  SoundManager* sound = SoundManager::Instance();
  // The latch makes the crossfade start once; the open sound rises while the muffled one falls
  // over the same half second.
  if (!seSet && transform().Position().x > kOpenSoundX) {
    seSet = true;
    if (sound) {
      sound->PlaySE(SoundManager::SE_WAVE1, 0, true, 0, 0);
      sound->SetSEVol(SoundManager::SE_WAVE1, 1, kCrossFade);
      sound->SetSEVol(SoundManager::SE_WAVE1_HICUT, 0, kCrossFade);
    }
  }

  if (GameObject* s = surfer.Get()) {
    const float x = s->transform.Position().x;
    // Both ends count, and the trigger is set again on every step in this range.
    if (x >= kAccelX && x <= kSpitX) {
      if (Animator* a = anim.Get()) a->SetTrigger(kAccelTrigger);
    } else if (x > kSpitX) {
      ParticleSystem* spray = blow ? blow->GetComponent<ParticleSystem>() : nullptr;
      // Asked on every step past the threshold; only the sound is limited to once by spitSet.
      if (spray) spray->Play();
      if (!spitSet) {
        spitSet = true;
        if (sound) sound->PlaySE(SoundManager::SE_SPIT, kSpitVolume, false, 0, 0);
      }
    }
  }

  // Handled last, so an open wave sound started in this very step is faded out too.
  if (pressed) DemoCancel();
}

void Opening::DemoCancel() {
  if (LevelLoadFade::Fading()) return;
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->SetSEVol(SoundManager::SE_WAVE1_HICUT, 0, kCancelFade);
  }
  // The scene fade must not be started before this call, or DemoFinishing would return at its own
  // check.
  DemoFinishing();
}

void Opening::DemoFinishing() {
  if (LevelLoadFade::Fading()) return;
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->SetSEVol(SoundManager::SE_WAVE1, 0, kFinishFade);
  }
  LevelLoadFade::FadeAndLoadLevel("Title", kFadeOut, kFadeIn, Color::White());
}

}  // namespace kelpa
