#pragma once
// The game's two logos, painted by our own code the first time each is asked for and shared from
// then on (the launch screen, the opening demo and the title show the same textures):
//   the product logo: the big "KELPA" with "PRO SURF" under it and a wave swoosh, on clear;
//   the maker's logo: the studio's badge (a fin over a wave) with its name, on clear.
// Straight alpha, clamped at the edges. Main thread only.

#include "platform/core/texture.h"

namespace kelpa {

// 1024 x 512.
TexturePtr ProductLogoTexture();
// 512 x 512.
TexturePtr MakerLogoTexture();

}  // namespace kelpa
