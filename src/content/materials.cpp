#include "content/materials.h"

#include <array>

#include "platform/core/resources.h"

namespace kelpa {
namespace {

// Deep-water colour per spot: tropical spots greener and lighter, Atlantic and Cape spots darker.
const std::array<Color, 7> kWaterColors = {{
    {0.05f, 0.42f, 0.52f, 1},  // Snapper Rocks
    {0.02f, 0.48f, 0.55f, 1},  // Teahupoo
    {0.05f, 0.30f, 0.40f, 1},  // Jeffreys Bay
    {0.06f, 0.34f, 0.44f, 1},  // Lower Trestles
    {0.03f, 0.40f, 0.55f, 1},  // Pipeline
    {0.07f, 0.36f, 0.42f, 1},  // Barra da Tijuca
    {0.06f, 0.32f, 0.40f, 1},  // Peniche
}};

Color WaterColor(int spotNo) {
  return kWaterColors[static_cast<size_t>(spotNo >= 0 && spotNo < 7 ? spotNo : 0)];
}

}  // namespace

MaterialPtr MakeWaterMaterial(int spotNo) {
  auto m = std::make_shared<Material>();
  m->shader = ShaderKind::Water;
  m->color = WaterColor(spotNo);
  m->glossiness = 0.6f;
  return m;
}

MaterialPtr MakeFoamMaterial() {
  auto m = std::make_shared<Material>();
  m->shader = ShaderKind::Foam;
  m->color = {0.95f, 0.97f, 1.0f, 1};
  return m;
}

MaterialPtr MakeOceanMaterial(int spotNo) {
  auto m = std::make_shared<Material>();
  m->shader = ShaderKind::Ocean;
  m->color = WaterColor(spotNo);
  return m;
}

MaterialPtr MakeSprayMaterial() {
  auto m = std::make_shared<Material>();
  m->shader = ShaderKind::Particle;
  m->color = {1, 1, 1, 0.8f};
  m->transparent = true;
  return m;
}

void RegisterMaterialResources() {
  static const std::array<const char*, 7> names = {"slow snapper",  "slow teahupoo", "slow jbay",
                                                   "slow trestles", "slow pipe",     "slow tijuca",
                                                   "slow peniche"};
  for (int spot = 0; spot < 7; ++spot) {
    Resources::RegisterFactory(std::string("Materials/") + names[static_cast<size_t>(spot)], [spot] {
      // The water's own look, drawn the cheaper way; on the wave, the flat sea and (in place of the
      // foam) the white water's strip alike. Its scrolling texture offset moves the ripples.
      auto m = std::make_shared<Material>();
      m->shader = ShaderKind::WaterLow;
      m->color = WaterColor(spot);
      m->glossiness = 0.6f;
      return std::static_pointer_cast<Asset>(m);
    });
  }
}

}  // namespace kelpa
