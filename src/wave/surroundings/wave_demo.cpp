/*
 * Starts the muffled sound at volume 0 and fades it in, then cross-fades to the open one on the
 * first frame that finds the object beyond kPassX.
 */
#include "wave/surroundings/wave_demo.h"

#include "platform/core/game_object.h"
#include "sound/sound_manager.h"

namespace kelpa {
namespace {
constexpr float kPassX = 40;
constexpr float kFadeInMuffled = 2;
constexpr float kCrossFade = 0.5f;
}  // namespace

void WaveDemo::Start() {
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlaySE(SoundManager::SE_WAVE1_HICUT, 0, true);
    sound->SetSEVol(SoundManager::SE_WAVE1_HICUT, 1, kFadeInMuffled);
  }
}

void WaveDemo::Update() {
  if (passed_ || transform().Position().x <= kPassX) return;
  // Set before the sound manager is looked up, so a crossing without one is used up and not tried
  // again.
  passed_ = true;
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlaySE(SoundManager::SE_WAVE1, 0, true);
    sound->SetSEVol(SoundManager::SE_WAVE1, 1, kCrossFade);
    sound->SetSEVol(SoundManager::SE_WAVE1_HICUT, 0, kCrossFade);  // a fade to 0 stops it
  }
}

}  // namespace kelpa
