/*
 * Fills the round screen and prepares shared state for the next heat. Start picks the picture by
 * spot, writes the labels, clears the roster's texture, raises the power ceiling and starts the
 * music. onScreen only leaves for the match-ups, so all preparation is done by then.
 */
#include "frontend/round_screen.h"

#include <algorithm>
#include <string>

#include "competition/surfers_manager.h"
#include "frame/global.h"
#include "frame/level_load_fade.h"
#include "frontend/screen_parts.h"
#include "sound/sound_manager.h"

namespace kelpa {

void RoundScreen::Start() {
  const int spot = Global::spotNo;
  const bool known = spot >= 0 && spot < Global::SPOT_COUNT;
  if (tex && known && spot < static_cast<int>(bgTexture.size())) {
    tex->texture = bgTexture[static_cast<size_t>(spot)];
  }
  // In score mode only the picture is set; the labels, the power raise and the music are all
  // skipped.
  if (Global::GameMode == Global::GAMEMODE_SCORE) return;

  const int round = std::clamp(Global::roundNo, 0, static_cast<int>(Global::roundName.size()) - 1);
  SetPartText("roundframe/round", Global::roundName[static_cast<size_t>(round)]);
  if (known) {
    SetPartText("infobg/Label", "KELPA #" + std::to_string(Global::GetTourNumber()) + " " +
                                    Global::tournaments[static_cast<size_t>(spot)] + "  --  " +
                                    Global::areaInfo[static_cast<size_t>(spot)]);
  }
  // The next heat's bib colour may differ: the surfer's texture is made again.
  if (SurfersManager* roster = SurfersManager::Instance()) roster->tex = nullptr;
  // A ceiling of 0.5 becomes 0.75, and the next visit's 1.125 is cut to 1. Each Start raises it
  // again.
  Global::powerMax = std::min(1.0f, Global::powerMax * kPowerRaise);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(kMusic);
}

void RoundScreen::onScreen() {
  if (LevelLoadFade::Fading()) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE_SELECT, 1);
  LevelLoadFade::FadeAndLoadLevel("MatchUps", 0.3f, 0.3f, Color::Black());
}

}  // namespace kelpa
