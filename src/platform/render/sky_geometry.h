#pragma once
// What the sky pass draws, made on the CPU once: the dome and the spot's distant land. Both are
// meshes of directions (unit vectors); the sky shader puts them at the far plane.

#include "platform/render/mesh.h"

namespace kelpa {

// The sky as a dome of directions, rings packed close around the horizon where its colour
// changes fastest; the shader colours each vertex.
Mesh SkyDome();
// The land of backdrop look `kind` (1..SkyBackdrop::kKinds) as a strip from just under the
// horizon to the hills' tops: colour in rgb, haze (how much of the fog colour) in alpha. Empty for
// any other kind.
Mesh BackdropRing(int kind);

// The land of backdrop look `kind` at one azimuth (degrees, 0 towards +Z and 90 towards +X): the
// hills' top in degrees above the horizon (0 or less: open sea there) and the land's colour before
// the haze. Pictures of a spot paint the skyline its ride scene shows from this.
struct BackdropSample {
  float top = 0;
  Color color;
};
BackdropSample BackdropAt(int kind, float azimuthDeg);
// The azimuth the land of `kind` is centred on (0 for no look).
float BackdropCentre(int kind);

}  // namespace kelpa
