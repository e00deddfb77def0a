#pragma once
// Surface look of a drawn sub-mesh. The shader kind picks the renderer's program; the fields are
// what game code reads and writes (colour, texture, scrolling offset).

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/core/resources.h"
#include "platform/core/texture.h"

namespace kelpa {

enum class ShaderKind {
  Lit,    // sun, ambient and fog
  Unlit,  // plain colour or texture
  Water,  // darkening with depth in the face, translucent lip
  Foam,   // white water with noise
  Sky,
  Ocean,     // the flat sea to the horizon
  Particle,  // additive or alpha billboards
  Line,
  WaterLow,  // the wave and the sea of the low graphics level: the water's look, cheaper
};

class Material : public Asset {
 public:
  ShaderKind shader = ShaderKind::Lit;
  Color color = Color::White();
  TexturePtr mainTexture;
  Vec2 mainTextureOffset{0, 0};
  Vec2 mainTextureScale{1, 1};
  bool transparent = false;
  bool doubleSided = false;
  float glossiness = 0.2f;
  // With fadeLength > 0 the mesh is drawn flattened onto y = 0 towards both ends of the stretch
  // from fadeFromX to fadeToX (world X), over fadeLength: a cut-off end lies down into the plane
  // instead of showing its cross-section. Drawing only; colliders keep the mesh as it is.
  float fadeFromX = 0, fadeToX = 0, fadeLength = 0;
  std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace kelpa
