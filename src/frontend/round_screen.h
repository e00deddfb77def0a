#pragma once
// The round screen (scene "Round"): the spot's picture, the round's name and the event's line on the
// info bar. Opening it raises the power gauge's ceiling for the next heat and starts the tour's
// music; a tap goes on to the match-ups.
//
// Objects it fills: "roundframe/round" and "infobg/Label" under "UI Root". A missing one is skipped.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/texture.h"
#include "platform/ui/ui_texture.h"

namespace kelpa {

class RoundScreen : public ComponentT<RoundScreen> {
 public:
  static constexpr int kMusic = 5;
  static constexpr float kPowerRaise = 1.5f;  // the ceiling grows by half of itself, at most to 1

  std::vector<TexturePtr> bgTexture;  // by spot number
  UITexture* tex = nullptr;           // the screen's picture

  void Start() override;
  void onScreen();
};

}  // namespace kelpa
