#include "frontend/ride_hold.h"

#include "competition/timer.h"
#include "frame/level_load_fade.h"
#include "frame/my_behaviour.h"
#include "platform/core/game_object.h"
#include "sound/sound_manager.h"

namespace kelpa {

void HoldRide(bool held) {
  MyBehaviour::SetPause(held);
  if (SoundManager* sound = SoundManager::Instance()) sound->PauseBGM(held);
  if (GameObject::FindWithTag("Timer")) {
    if (Timer* timer = Timer::Instance()) timer->SetPause(held);
  }
  // Call site of the recording's hold: in recording mode VideoManager::PauseRecording() when held
  // and, while it is paused, ResumeRecording() when let go. VideoManager has no recorder yet.
}

bool FadeRunning() {
  return GameObject::Find("LevelLoadFade") && LevelLoadFade::Fading();
}

void ClearFadeOverlay() {
  if (FadeRunning()) LevelLoadFade::SetFadeColor(LevelLoadFade::FadeColor().WithAlpha(0));
}

}  // namespace kelpa
