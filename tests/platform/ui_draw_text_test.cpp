// Fonts found through fontconfig and text rasterised into textures: which face draws what, how
// big the texture gets, what the cache hands out again, and what happens with no fonts at all.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/font_library.h"
#include "platform/render/font_text_cache.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/ui_label.h"
#include "ui_fixture.h"

namespace kelpa {
namespace {

// Pixels of a text texture that are mostly glyph.
int InkedPixels(const Texture& t) {
  // Soft edge pixels with an alpha of 0.5 or less are left out.
  int n = 0;
  for (const Color& c : t.Pixels()) n += c.a > 0.5f ? 1 : 0;
  return n;
}

// Checks the family behind each face, then how a line is split into runs. The assertion on
// FontsAvailable stops the test with the reason when fonts are missing, instead of failing on
// every case.
TEST(FontLibraryTest, EachScriptGetsItsFace) {
  std::string why;
  ASSERT_TRUE(FontsAvailable(&why)) << why;
  EXPECT_EQ(FontLibrary::Family(FontFace::Latin), "DejaVu Sans");
  EXPECT_EQ(FontLibrary::Family(FontFace::LatinBold), "DejaVu Sans");
  EXPECT_EQ(FontLibrary::Family(FontFace::Japanese), "IPAGothic");
  EXPECT_EQ(FontLibrary::Family(FontFace::JapaneseBold), "IPAGothic");

  using Runs = std::vector<std::pair<FontFace, std::string>>;
  constexpr FontFace L = FontFace::Latin, LB = FontFace::LatinBold, J = FontFace::Japanese,
                     JB = FontFace::JapaneseBold;
  struct Case {
    const char* line;
    bool bold;
    Runs runs;
  };
  // Spaces do not start a run of their own: they stay with the run before them, and leading ones
  // join the run that follows. So "  波 x" gives "  波 " and "x". A line of spaces only is Latin,
  // and the full-width "！" stays with the Japanese text.
  const Case cases[] = {
      {"Score 1200", false, {{L, "Score 1200"}}},
      {"Score 1200", true, {{LB, "Score 1200"}}},
      {"Déjà vu – 3×", false, {{L, "Déjà vu – 3×"}}},
      {"設定", false, {{J, "設定"}}},
      {"サウンド", true, {{JB, "サウンド"}}},
      {"Round 2 ラウンド", false, {{L, "Round 2 "}, {J, "ラウンド"}}},
      {"  波 x", false, {{J, "  波 "}, {L, "x"}}},
      {"勝ち！Win", false, {{J, "勝ち！"}, {L, "Win"}}},
      {"   ", false, {{L, "   "}}},
  };
  for (const Case& c : cases) {
    Runs got;
    // Pairs of face and text let one comparison cover the number, order and content of the runs.
    for (const FontRun& r : FontLibrary::Runs(c.line, c.bold)) got.emplace_back(r.face, r.text);
    EXPECT_EQ(got, c.runs) << c.line;
  }
}

TEST(FontTextCacheTest, TextTexturesGrowWithTheirText) {
  // Each text below differs from "Go" at 24 in one respect, its length, line count, size or
  // script, so a change in the texture can be put down to that.
  const TexturePtr shortText = FontTextCache::Get("Go", 24, false, UIAlignment::Center);
  const TexturePtr longText = FontTextCache::Get("Go surfing today", 24, false, UIAlignment::Center);
  const TexturePtr twoLines = FontTextCache::Get("Go\nsurfing", 24, false, UIAlignment::Center);
  const TexturePtr bigger = FontTextCache::Get("Go", 48, false, UIAlignment::Center);
  const TexturePtr japanese = FontTextCache::Get("波に乗る", 24, false, UIAlignment::Center);
  for (const TexturePtr& t : {shortText, longText, twoLines, bigger, japanese}) {
    ASSERT_TRUE(t);
    // A texture of the right size could still be blank, so some solid pixels are required as well.
    EXPECT_GT(InkedPixels(*t), 20) << t->name;
  }
  // Sixteen characters against two: the factor of 3 leaves room for differing letter widths and
  // for any fixed margin.
  EXPECT_GT(longText->width(), 3 * shortText->width());
  EXPECT_EQ(longText->height(), shortText->height());
  // The bound is one and a half times, not double, as the height need not double exactly. A height
  // of 30 would require more than 45.
  EXPECT_GT(twoLines->height(), shortText->height() * 3 / 2);
  EXPECT_GT(bigger->height(), shortText->height() * 3 / 2);
  EXPECT_GT(japanese->width(), 4 * 20) << "four full-width glyphs at 24 px";
  // The name holds the families used, joined by "+" in run order, and then the pixel size.
  EXPECT_EQ(japanese->name, "text IPAGothic 24");
  const TexturePtr mixed = FontTextCache::Get("Round 2 ラウンド", 24, false, UIAlignment::Center);
  ASSERT_TRUE(mixed);
  EXPECT_EQ(mixed->name, "text DejaVu Sans+IPAGothic 24");
  // Text with nothing to draw, whether empty or only white space and line breaks, gives a null
  // texture, so callers must check before using it.
  EXPECT_FALSE(FontTextCache::Get("", 24, false, UIAlignment::Center));
  EXPECT_FALSE(FontTextCache::Get("  \n ", 24, false, UIAlignment::Center));
}

// Where the ink of each line starts and ends, per alignment.
TEST(FontTextCacheTest, LinesArePlacedByTheAlignment) {
  // Returns the first and last inked columns in rows y0 up to but not including y1. Without ink it
  // returns (width, -1), the starting values.
  const auto inkSpan = [](const Texture& t, int y0, int y1) {
    int first = t.width(), last = -1;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < t.width(); ++x) {
        if (t.GetPixel(x, y).a > 0.3f) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
      }
    }
    return std::make_pair(first, last);
  };
  for (UIAlignment a : {UIAlignment::Left, UIAlignment::Center, UIAlignment::Right}) {
    const TexturePtr t = FontTextCache::Get("MMMMMMMM\nii", 30, false, a);
    ASSERT_TRUE(t);
    // Both lines use the same font size, so the middle row separates them.
    const int half = t->height() / 2;
    const auto wide = inkSpan(*t, 0, half);
    const auto narrow = inkSpan(*t, half, t->height());
    // The gaps tell how far the short line is inset from the long one on each side. If the long
    // line covers columns 2 to 201 and the short one 2 to 15, they are 0 and 186, which is left
    // alignment.
    const int leftGap = narrow.first - wide.first, rightGap = wide.second - narrow.second;
    switch (a) {
      case UIAlignment::Left:
        EXPECT_LT(leftGap, 4);
        EXPECT_GT(rightGap, 60);
        break;
      case UIAlignment::Center:
        // A few pixels of difference are allowed for rounding and for the blank space around the
        // glyphs.
        EXPECT_NEAR(leftGap, rightGap, 4);
        break;
      case UIAlignment::Right:
        EXPECT_GT(leftGap, 60);
        EXPECT_LT(rightGap, 4);
        break;
    }
  }
}

// Draws one label at a time through UiDrawList, so the last quad collected belongs to that label.
// Each Drawn call collects afresh and stands for one frame.
class UiDrawLabelTest : public UIFixture {
 protected:
  UILabel* MakeLabel(const std::string& text, int fontSize = 24) {
    auto* label = GameObject::Create("Label", &root->transform)->AddComponent<UILabel>();
    label->text = text;
    label->fontSize = fontSize;
    label->width = 400;
    label->height = 60;
    return label;
  }
  // The texture of the label's text quad (the last one it adds).
  TexturePtr Drawn() {
    std::vector<UiQuad> quads;
    UiDrawList::Collect(quads);
    // Null means that no quad was collected, or that the last one has no texture.
    return quads.empty() ? nullptr : quads.back().texture;
  }
};

TEST_F(UiDrawLabelTest, TheTextTextureIsKeptUntilTheTextOrItsSizeChanges) {
  UILabel* label = MakeLabel("Heat 1");
  // The comparisons below are about identity: the same texture object must come back, not merely
  // an equal picture.
  const TexturePtr first = Drawn();
  ASSERT_TRUE(first);
  EXPECT_EQ(Drawn(), first) << "unchanged text draws the same texture";
  label->color = Color{1, 0, 0, 0.5f};
  label->alpha = 0.5f;
  EXPECT_EQ(Drawn(), first) << "colour and alpha tint the quad, they do not redraw the text";

  label->text = "Heat 2";
  const TexturePtr second = Drawn();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);

  // Twice the window: text rasterised at twice the pixels, so it stays sharp.
  Screen::SetSize(2560, 1440);
  const TexturePtr big = Drawn();
  ASSERT_TRUE(big);
  EXPECT_NE(big, second);
  // Rounding to whole pixels can shift the height slightly, hence the tolerance of 2.
  EXPECT_NEAR(big->height(), 2 * second->height(), 2);

  Screen::SetSize(1280, 720);
  EXPECT_EQ(Drawn(), second) << "back to the old size while it is still cached";
}

TEST_F(UiDrawLabelTest, TexturesNoLongerAskedForAreDropped) {
  UILabel* clock = MakeLabel("0");
  // Emptied first, so that only textures made by the loop are counted.
  FontTextCache::Clear();
  // Every pass draws a new number and so needs a new texture. Without dropping, the cache would
  // end up with 3 * kKeepFrames entries, well over the limit checked below.
  for (int frame = 0; frame < 3 * FontTextCache::kKeepFrames; ++frame) {
    clock->text = std::to_string(frame);
    Drawn();
  }
  EXPECT_LE(FontTextCache::Size(), static_cast<size_t>(FontTextCache::kKeepFrames + 1));
}

// A fresh process with fontconfig pointed at a configuration without fonts: the check names what to
// install, and text simply draws nothing.
TEST(FontLibraryDeathTest, NoFontsGiveAReasonAndNoText) {
  // This style runs the test binary again for the child process, so fontconfig has not already
  // loaded the normal fonts there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string conf = ::testing::TempDir() + "kelpa_no_fonts.conf";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the child reads it.
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                         "<cachedir>"
                      << ::testing::TempDir() << "kelpa_no_fonts_cache</cachedir>\n</fontconfig>\n";
  // The variable is set inside the child, before its first font call, and does not affect the
  // other tests. Exit code 0 needs all three results to hold, and the child's error output must
  // also contain "No font found".
  EXPECT_EXIT(
      {
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        std::string why;
        const bool available = FontsAvailable(&why);
        const bool named = why.find("DejaVu Sans") != std::string::npos &&
                           why.find("fonts-dejavu-core") != std::string::npos &&
                           why.find("fonts-ipafont-gothic") != std::string::npos;
        const bool noText = !FontTextCache::Get("Hello", 24, false, UIAlignment::Center);
        std::exit(!available && named && noText ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "No font found");
}

}  // namespace
}  // namespace kelpa
