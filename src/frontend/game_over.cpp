/*
 * Plays one delayed sound when the screen opens and fades to the "Opening" scene on a tap.
 */
#include "frontend/game_over.h"

#include "frame/level_load_fade.h"
#include "sound/sound_manager.h"

namespace kelpa {

void GameOver::Start() {
  StartCoroutine(PlaySound());
}

Routine GameOver::PlaySound() {
  co_await WaitForSeconds(delay);
  if (SoundManager* s = SoundManager::Instance()) s->PlaySE(sound, 1);  // the effect volume applies on top
}

void GameOver::OnScreen() {
  Exit();
}

void GameOver::Exit() {
  // Further taps during the fade must not start another load.
  if (LevelLoadFade::Fading()) return;
  LevelLoadFade::FadeAndLoadLevel("Opening", 0.5f, 2, Color::Black());
}

}  // namespace kelpa
