#pragma once
// The pictures on the spot screen's cards, painted by our own code: each spot's sky, the skyline
// its ride scene shows on the horizon, the sea, and a wave as the spot breaks: a tall hollow barrel
// at the reefs (Teahupoo, Pipeline), long lines peeling down the points (Snapper Rocks, Jeffreys
// Bay) and peaky A-frames off the beaches (Lower Trestles, Barra da Tijuca, Peniche).

#include <vector>

#include "content/art/art_canvas.h"
#include "platform/core/texture.h"

namespace kelpa {

enum class SpotWaveStyle { Barrel, Point, Peaks };

// How spot `spotNo` (0..6) breaks on its card.
SpotWaveStyle SpotCardWaveStyle(int spotNo);

// The picture of spot `spotNo`, width x height pixels with rounded corners (clear outside them).
ArtCanvas PaintSpotCard(int spotNo, int width, int height);

// The pictures of all spots (by spot number) as textures, painted once per size and then shared.
// Painted side by side on worker threads: each is a pure function of its spot and size.
const std::vector<TexturePtr>& SpotCardPictures(int width, int height);

}  // namespace kelpa
