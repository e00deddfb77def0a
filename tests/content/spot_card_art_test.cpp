// The spot cards' pictures: painted side by side they are the same as painted one by one, each
// spot its own, with clear rounded corners and an opaque picture inside them.

#include "content/art/spot_card_art.h"

#include <gtest/gtest.h>

#include <vector>

#include "frame/global.h"

namespace kelpa {
namespace {

constexpr int kWidth = 172, kHeight = 90;  // small: what matters is which pixels, not how many

std::vector<Color> PixelsOf(const ArtCanvas& c) {
  std::vector<Color> out;
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) out.push_back(c.At(x, y));
  }
  return out;
}

TEST(SpotCardArt, PaintedSideBySideEachSpotGetsItsOwnPicture) {
  const std::vector<TexturePtr>& pictures = SpotCardPictures(kWidth, kHeight);
  ASSERT_EQ(pictures.size(), static_cast<size_t>(Global::SPOT_COUNT));
  for (int spot = 0; spot < Global::SPOT_COUNT; ++spot) {
    SCOPED_TRACE(spot);
    const TexturePtr& t = pictures[static_cast<size_t>(spot)];
    ASSERT_EQ(t->width(), kWidth);
    ASSERT_EQ(t->height(), kHeight);
    EXPECT_EQ(t->Pixels(), PixelsOf(PaintSpotCard(spot, kWidth, kHeight)));
    for (int other = 0; other < spot; ++other)
      EXPECT_NE(t->Pixels(), pictures[static_cast<size_t>(other)]->Pixels());
  }
  // Asked again, the same textures: painted once per size.
  EXPECT_EQ(SpotCardPictures(kWidth, kHeight)[0], pictures[0]);
}

TEST(SpotCardArt, RoundedCornersAreClearAndThePictureOpaque) {
  for (int spot = 0; spot < Global::SPOT_COUNT; ++spot) {
    SCOPED_TRACE(spot);
    const ArtCanvas c = PaintSpotCard(spot, kWidth, kHeight);
    for (const auto& [x, y] :
         {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}}) {
      EXPECT_EQ(c.At(x, y).a, 0) << x << "," << y;
    }
    for (int y = kHeight / 8; y < kHeight - kHeight / 8; ++y) {
      for (int x = kWidth / 16; x < kWidth - kWidth / 16; ++x)
        ASSERT_FLOAT_EQ(c.At(x, y).a, 1) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace kelpa
