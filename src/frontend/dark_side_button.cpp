/*
 * Holds an on/off flag, flipped by the button and read through CheckDarkSideEnabled, and shows the
 * one caption that matches it.
 */
#include "frontend/dark_side_button.h"

#include "frame/global.h"
#include "frame/level_load_fade.h"
#include "frame/stored_keys.h"
#include "platform/core/game_object.h"
#include "sound/sound_manager.h"

namespace kelpa {

void DarkSideButton::Start() {
  // One bit per spot: with bit 4 for Pipeline, a stored 16 shifts to 1 (open), while 15 shifts to
  // 0 (closed).
  const bool pipelineOpen = (Stored::AreaEnabled.Get() >> Global::SPOT_PIPELINE) & 1;
  if (!pipelineOpen || Global::GameMode == Global::GAMEMODE_SCORE) {
    gameObject()->SetActive(false);
    return;
  }
  ShowCaption();
}

void DarkSideButton::OnButton() {
  if (LevelLoadFade::Fading()) return;
  darkSide = !darkSide;
  ShowCaption();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE_SELECT);
}

void DarkSideButton::ShowCaption() {
  if (Transform* on = transform().Find("ON")) on->gameObject()->SetActive(darkSide);
  if (Transform* off = transform().Find("OFF")) off->gameObject()->SetActive(!darkSide);
}

}  // namespace kelpa
