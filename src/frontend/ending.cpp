#include "frontend/ending.h"

#include "frame/level_load_fade.h"
#include "sound/sound_manager.h"

namespace kelpa {

void Ending::Start() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(kMusic);
  StartCoroutine(Show());
}

Routine Ending::Show() {
  co_await WaitForSeconds(showTime);
  Finish();
}

void Ending::Finish() {
  // The show's end and a tap may both ask; the opening follows once.
  if (finishing_) return;
  finishing_ = true;
  StartCoroutine(FinishRoutine());
}

Routine Ending::FinishRoutine() {
  if (SoundManager* sound = SoundManager::Instance()) sound->FadeOutBGM(4);
  co_await WaitForSeconds(3);
  LevelLoadFade::FadeAndLoadLevel("Opening", 1, 1, Color::Black());
}

}  // namespace kelpa
