// The logos: painted once and shared, laid out inside their textures with clear margins, with
// solid lettering and smooth edges. Written as PNGs to $KELPA_CHART_DIR (else the test's temporary
// folder) for checking them by eye.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/art/logo_shapes.h"
#include "content/art/logos.h"
#include "game_test_env.h"
#include "platform/core/log.h"
#include "platform/render/image_canvas.h"

namespace kelpa {
namespace {

std::filesystem::path ChartDir() {
  const char* env = std::getenv("KELPA_CHART_DIR");
  std::filesystem::path dir =
      env && *env ? std::filesystem::path(env) : std::filesystem::path(testing::TempDir()) / "logo_check";
  std::filesystem::create_directories(dir);
  return dir;
}

// The texture over a checkerboard, so clear and partly clear pixels show.
void WriteChart(const Texture& tex, const std::string& name) {
  ImageCanvas canvas(tex.width(), tex.height());
  for (int y = 0; y < tex.height(); ++y) {
    for (int x = 0; x < tex.width(); ++x) {
      const float check = ((x / 16 + y / 16) % 2) ? 0.55f : 0.35f;
      const Color c = tex.GetPixel(x, y);
      canvas.Dot(x, y,
                 ImageCanvas::FromColor({c.r * c.a + check * (1 - c.a), c.g * c.a + check * (1 - c.a),
                                         c.b * c.a + check * (1 - c.a), 1}));
    }
  }
  std::string error;
  EXPECT_TRUE(canvas.WritePng((ChartDir() / (name + ".png")).string(), &error)) << error;
}

struct Coverage {
  int opaque = 0;
  int partial = 0;
  int clear = 0;
  bool borderClear = true;
};

Coverage Measure(const Texture& tex) {
  Coverage c;
  for (int y = 0; y < tex.height(); ++y) {
    for (int x = 0; x < tex.width(); ++x) {
      const float a = tex.GetPixel(x, y).a;
      if (a >= 0.999f) {
        ++c.opaque;
      } else if (a <= 0.001f) {
        ++c.clear;
      } else {
        ++c.partial;
      }
      const bool border = x < 2 || y < 2 || x >= tex.width() - 2 || y >= tex.height() - 2;
      if (border && a > 0.001f) c.borderClear = false;
    }
  }
  return c;
}

TEST(LogoArt, EachLogoIsPaintedOnceAndFitsItsTexture) {
  const struct {
    const char* name;
    TexturePtr (*make)();
    int width, height;
  } logos[] = {{"logo_product", ProductLogoTexture, 1024, 512}, {"logo_maker", MakerLogoTexture, 512, 512}};
  for (const auto& l : logos) {
    SCOPED_TRACE(l.name);
    const TexturePtr tex = l.make();
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex, l.make()) << "a second call paints it again instead of sharing it";
    EXPECT_EQ(tex->width(), l.width);
    EXPECT_EQ(tex->height(), l.height);
    EXPECT_FALSE(tex->repeat) << "a wrapping texture bleeds the far edge into the near one";
    WriteChart(*tex, l.name);

    const Coverage c = Measure(*tex);
    const int total = tex->width() * tex->height();
    // Nothing of the art is cut off at the texture's edges.
    EXPECT_TRUE(c.borderClear);
    // Solid art over a good part of the texture, clear around it, and smooth edges between them.
    EXPECT_GT(c.opaque, total / 8);
    EXPECT_GT(c.clear, total / 5);
    EXPECT_GT(c.partial, 2000);
    EXPECT_LT(c.partial, c.opaque);
  }
}

TEST(LogoArt, LettersWithoutAFormAreLeftOutWithAWarning) {
  test::LogCapture log;
  logo::LetterStyle style;
  float known = 0, withUnknown = 0;
  logo::Word("KELPA", style, &known);
  logo::Word("KEL?PA", style, &withUnknown);
  EXPECT_GT(known, 300);
  EXPECT_FLOAT_EQ(withUnknown, known);
  EXPECT_TRUE(Log::Contains("no form for '?'"));
}

TEST(LogoArt, DistancesAreSignedAndTheUnionIsTheNearestShape) {
  logo::ShapeSet set;
  set.Add(logo::Disc({0, 0}, 10));
  set.Add(logo::Segment({20, 0}, {40, 0}, 5, true, true));
  EXPECT_FLOAT_EQ(set.Distance({0, 0}, 100), -10);
  EXPECT_NEAR(set.Distance({15, 0}, 100), 5, 1e-4f);  // the disc's edge and the segment's butt end
  EXPECT_NEAR(set.Distance({30, 3}, 100), -2, 1e-4f);
  EXPECT_NEAR(set.Distance({44, 0}, 100), 4, 1e-4f);  // square end, not round
  EXPECT_FLOAT_EQ(set.Distance({500, 500}, 50), 50);  // beyond the cutoff
}

}  // namespace
}  // namespace kelpa
