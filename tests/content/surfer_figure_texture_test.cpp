// The surfer texture and its recolouring: pure green marks the suit, pure red the bib, nothing
// else is either, and a texture set on the figure's own renderer reaches every part.

#include <gtest/gtest.h>

#include "content/figure/surfer_atlas.h"
#include "content/surfer_figure_test_util.h"
#include "platform/core/engine.h"
#include "platform/render/render_components.h"

namespace kelpa {
namespace {

using namespace surfer_test;

const Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};

// What the ride does at scene start: every pure green pixel takes the suit colour, every pure
// red one the bib colour.
Texture Recoloured(const Texture& tex, Color suit, Color bib) {
  Texture out = tex;
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      const Color c = out.GetPixel(x, y);
      if (c == kGreen) out.SetPixel(x, y, suit);
      if (c == kRed) out.SetPixel(x, y, bib);
    }
  }
  return out;
}

bool Inside(const AtlasCell& c, int x, int y) {
  return x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
}

TEST(SurferFigureTexture, OnlyTheSuitAndBibCellsHoldTheColoursTheRideReplaces) {
  for (int body = 0; body < 4; ++body) {
    SCOPED_TRACE(body);
    const TexturePtr tex = BuildSurferTexture(body);
    ASSERT_EQ(tex->width(), kSurferAtlasSize);
    for (int y = 0; y < tex->height(); ++y) {
      for (int x = 0; x < tex->width(); ++x) {
        const Color c = tex->GetPixel(x, y);
        // Whole cells, so what a suit or bib part samples is replaced everywhere.
        if (Inside(surfer_atlas::kSuit, x, y)) {
          EXPECT_EQ(c, kGreen) << x << "," << y;
        }
        if (Inside(surfer_atlas::kBib, x, y)) {
          EXPECT_EQ(c, kRed) << x << "," << y;
        }
        if (c == kGreen) {
          EXPECT_TRUE(Inside(surfer_atlas::kSuit, x, y)) << x << "," << y;
        }
        if (c == kRed) {
          EXPECT_TRUE(Inside(surfer_atlas::kBib, x, y) || Inside(surfer_atlas::kBibBack, x, y))
              << x << "," << y;
        }
      }
    }
    // The number panel on the back keeps its own colours.
    const AtlasCell& back = surfer_atlas::kBibBack;
    EXPECT_EQ(tex->GetPixel(back.x, back.y), kRed);
    EXPECT_NE(tex->GetPixel(back.x + back.w / 2, back.y + back.h / 2), kRed);
  }
}

TEST(SurferFigureTexture, ATextureSetOnTheFigureReachesEveryPartAndTheBoard) {
  Engine engine;
  GameObject* f = BuildSurferFigure(2);
  auto* own = f->GetComponent<MeshRenderer>();
  // As the ride does it: its own copy of the material, with the recoloured texture.
  const TexturePtr coloured = std::make_shared<Texture>(
      Recoloured(*own->sharedMaterials[0]->mainTexture, {0, 0, 0, 1}, {0.2f, 0.4f, 1, 1}));
  own->material(0)->mainTexture = coloured;
  Pose(f).Step(kFrame);
  int parts = 0;
  for (MeshRenderer* r : f->GetComponentsInChildren<MeshRenderer>()) {
    ASSERT_FALSE(r->sharedMaterials.empty());
    EXPECT_EQ(r->sharedMaterials[0]->mainTexture, coloured) << r->gameObject()->name;
    ++parts;
  }
  EXPECT_EQ(parts, 1 + 1 + kSurferBoneCount);  // the figure, the board and every bone
}

}  // namespace
}  // namespace kelpa
