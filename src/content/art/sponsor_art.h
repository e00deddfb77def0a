#pragma once
// The picture of the rewarded advert's sponsor card: an invented surf wax, Pelicrest, painted by
// our own code over a golden afternoon at the beach: the bar of wax with its label stripes, lit
// from the sun. The brand's name and line are texts of the card ("ad_tagline").

#include "content/art/art_canvas.h"
#include "platform/core/texture.h"

namespace kelpa {

ArtCanvas PaintSponsorCard(int width, int height);
// 1280 x 720, painted at the first call and then shared.
TexturePtr SponsorCardPicture();

}  // namespace kelpa
