// The CPU canvas of the charts and previews: drawing clipped at the picture's edges (never
// wrapping into the next row), dashes, even-odd holes, colour rounding, and PNGs read back.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "platform/render/image_canvas.h"

namespace kelpa {
namespace {

namespace fs = std::filesystem;

using Rgba = ImageCanvas::Rgba;
// Opaque, with four different channel values, so a pixel with swapped channels or a blended colour
// matches neither the ink nor the black background.
constexpr Rgba kInk{250, 200, 20, 255};

// Which pixels of an 8 x 6 black canvas one drawing call lights.
TEST(RenderImageCanvas, DrawingLightsExactlyItsPixelsAndNothingPastTheEdges) {
  using Pixels = std::set<std::pair<int, int>>;
  // An outer square and, in the same loop, a square inside it: even-odd leaves the inner one open.
  const std::vector<Vec2> ring = {{0, 0}, {8, 0}, {8, 6}, {0, 6}, {0, 0},
                                  {3, 2}, {5, 2}, {5, 4}, {3, 4}, {3, 2}};
  Pixels ringPixels;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Pixel x covers x to x+1, so the hole from 3 to 5 and 2 to 4 takes out columns 3 and 4 of
      // rows 2 and 3: 48 pixels less 4 leaves 44.
      if (!(x >= 3 && x < 5 && y >= 2 && y < 4)) ringPixels.insert({x, y});
    }
  }
  // The box passed as -5, -5, 4, 20 holds two corners, not a size, and its right edge is
  // exclusive: columns 0 to 3 stay, 24 pixels less the hole's 2 in column 3.
  Pixels ringLeftHalf;
  for (const auto& p : ringPixels) {
    if (p.first < 4) ringLeftHalf.insert(p);
  }
  struct Case {
    const char* what;
    std::function<void(ImageCanvas&)> draw;
    Pixels lit;
  };
  const std::vector<Case> cases = {
      {"a dot past the right edge", [](ImageCanvas& c) { c.Dot(8, 2, kInk); }, {}},
      {"a dot left of the picture", [](ImageCanvas& c) { c.Dot(-1, 3, kInk); }, {}},
      {"a dot under the picture", [](ImageCanvas& c) { c.Dot(2, 6, kInk); }, {}},
      {"a rect over the lower-left corner",
       [](ImageCanvas& c) { c.FillRect(-2, 4, 4, 5, kInk); },
       {{0, 4}, {1, 4}, {0, 5}, {1, 5}}},
      {"a rect over the right edge", [](ImageCanvas& c) { c.FillRect(6, 0, 5, 1, kInk); }, {{6, 0}, {7, 0}}},
      {"a rect with no width", [](ImageCanvas& c) { c.FillRect(2, 2, 0, 3, kInk); }, {}},
      {"a disc at the right edge",
       [](ImageCanvas& c) {
         // The disc's fourth neighbour would be (8, 1), which in a row-by-row buffer 8 wide is the
         // same slot as (0, 2); that pixel has to stay black.
         c.Disc({7, 1}, 1, kInk);
       },
       {{7, 1}, {6, 1}, {7, 0}, {7, 2}}},
      {"a dashed line: dashes of 2 and gaps of 2",
       [](ImageCanvas& c) {
         // Both ends of a dash are lit: distances 0 to 2 are drawn, 3 is dark, 4 to 6 are drawn
         // and 7 is dark, so the pattern repeats every 4 pixels.
         c.Line({0, 3}, {7, 3}, 0, kInk, 2);
       },
       {{0, 3}, {1, 3}, {2, 3}, {4, 3}, {5, 3}, {6, 3}}},
      {"a polygon with a hole", [&](ImageCanvas& c) { c.FillPolygon(ring, kInk, 0, 0, 8, 6); }, ringPixels},
      {"a polygon kept to its box", [&](ImageCanvas& c) { c.FillPolygon(ring, kInk, -5, -5, 4, 20); },
       ringLeftHalf},
  };
  for (const Case& c : cases) {
    // A fresh canvas for each case, so ink from one drawing call can't count for the next.
    ImageCanvas canvas(8, 6);
    c.draw(canvas);
    Pixels lit;
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        const Rgba p = canvas.At(x, y);
        if (p == kInk) {
          lit.insert({x, y});
        } else {
          // Pixels that aren't ink must still be exactly opaque black, which catches a stray
          // colour that the set comparison below would just count as unlit.
          EXPECT_EQ(p, (Rgba{0, 0, 0, 255})) << c.what << " at " << x << "," << y;
        }
      }
    }
    EXPECT_EQ(lit, c.lit) << c.what;
  }
}

TEST(RenderImageCanvas, ColoursRoundToTheNearestByteWithinRange) {
  struct Case {
    float value;
    uint8_t byte;
  };
  // 0.5 gives 127.5, which rounds up to 128 where truncation would give 127; 0.999 gives 254.7 and
  // so 255. The last two values are out of range and clamp instead of wrapping.
  for (const Case& c :
       {Case{0, 0}, Case{0.2f, 51}, Case{0.5f, 128}, Case{0.999f, 255}, Case{1.5f, 255}, Case{-0.3f, 0}}) {
    const Rgba p = ImageCanvas::FromColor({c.value, c.value, c.value, c.value});
    EXPECT_EQ(p, (Rgba{c.byte, c.byte, c.byte, c.byte})) << c.value;
  }
}

class RenderImageCanvasPng : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so it needs a writable string rather than a literal.
    std::string pattern = (fs::temp_directory_path() / "kelpa_canvas_XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  void TearDown() override {
    // With an error code, remove_all reports a failed clean-up here instead of throwing out of the
    // teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(RenderImageCanvasPng, AnOpaquePictureComesBackAsRgbAndASeeThroughOneKeepsItsAlpha) {
  for (const bool seeThrough : {false, true}) {
    // Distinct corners, so a flipped or shifted picture shows.
    ImageCanvas canvas(5, 3, {10, 20, 30, 255});
    canvas.Dot(0, 0, {255, 0, 0, 255});
    canvas.Dot(4, 0, {0, 255, 0, 255});
    // This one pixel decides the file's format: a single alpha below 255 is enough to need the
    // fourth channel.
    canvas.Dot(0, 2, {0, 0, 255, seeThrough ? uint8_t{128} : uint8_t{255}});
    const std::string path = (dir_ / (seeThrough ? "alpha.png" : "opaque.png")).string();
    std::string error;
    ASSERT_TRUE(canvas.WritePng(path, &error)) << error;

    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels gives both files the same layout in memory, with alpha filled in as
    // 255 for the opaque one; `channels` still reports what the file itself holds.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr) << path;
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(channels, seeThrough ? 4 : 3) << path;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Rows are packed without padding: (0, 2) is pixel 10 of the 5-wide picture, at byte 40.
        const stbi_uc* q = data + (y * w + x) * 4;
        EXPECT_EQ((Rgba{q[0], q[1], q[2], q[3]}), canvas.At(x, y)) << path << " at " << x << "," << y;
      }
    }
    stbi_image_free(data);
  }
}

TEST_F(RenderImageCanvasPng, AFileThatCantBeWrittenSaysWhy) {
  struct Case {
    const char* what;
    int width, height;
    fs::path path;
    const char* reason;
  };
  // The "missing" folder is never made, so the writer must fail rather than create it.
  for (const Case& c : {Case{"no folder", 4, 4, dir_ / "missing" / "x.png", "the file can't be created"},
                        Case{"no pixels", 0, 4, dir_ / "empty.png", "no pixels"}}) {
    std::string error;
    EXPECT_FALSE(ImageCanvas(c.width, c.height).WritePng(c.path.string(), &error)) << c.what;
    EXPECT_EQ(error, c.reason) << c.what;
    // A refused write must not leave an empty or partial file behind.
    EXPECT_FALSE(fs::exists(c.path)) << c.what;
  }
}

}  // namespace
}  // namespace kelpa
