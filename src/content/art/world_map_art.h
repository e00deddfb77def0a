#pragma once
// The world map of the tour, painted by our own code: the oceans, the continents in coarse
// outline, a faint grid of meridians and parallels. Equirectangular, centred on 10 degrees east
// so that both the Pacific stops and Europe fit.

#include "content/art/art_canvas.h"
#include "platform/core/math.h"

namespace kelpa {

// Where a longitude and latitude (degrees, east and north positive) lie on a map of that size, in
// pixels from its top-left corner.
Vec2 WorldMapPoint(float lon, float lat, int width, int height);
// Spot `spotNo`'s place on the map, as longitude and latitude.
Vec2 SpotLonLat(int spotNo);

ArtCanvas PaintWorldMap(int width, int height);

}  // namespace kelpa
