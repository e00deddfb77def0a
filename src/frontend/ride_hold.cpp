/*
 * Stops or restarts the simulation, sound, heat clock and video recording with one call, and
 * offers the fade checks that keep the overlay clear under a menu.
 */
#include "frontend/ride_hold.h"

#include "competition/timer.h"
#include "frame/level_load_fade.h"
#include "frame/my_behaviour.h"
#include "platform/core/game_object.h"
#include "sound/sound_manager.h"
#include "sound/video_manager.h"

namespace kelpa {

void HoldRide(bool held) {
  MyBehaviour::SetPause(held);
  if (SoundManager* sound = SoundManager::Instance()) sound->PauseBGM(held);
  if (GameObject::FindWithTag("Timer")) {
    if (Timer* timer = Timer::Instance()) timer->SetPause(held);
  }
  if (VideoManager* video = VideoManager::Existing()) {
    // The recorder's own state is checked both ways, so a repeated hold does not pause it twice
    // and a release resumes only a paused recording.
    if (held && video->IsRecording() && !video->IsPaused()) video->PauseRecording();
    if (!held && video->IsPaused()) video->ResumeRecording();
  }
}

bool FadeRunning() {
  return GameObject::Find("LevelLoadFade") && LevelLoadFade::Fading();
}

void ClearFadeOverlay() {
  if (FadeRunning()) LevelLoadFade::SetFadeColor(LevelLoadFade::FadeColor().WithAlpha(0));
}

}  // namespace kelpa
