/*
 * Runs scene changes through LevelLoadFade frame by frame and judges them by their traces: the
 * overlay among the frame's GUI commands, the active scene, Global::lastScene and the log. The
 * fixture registers two scenes alike but for name and asset, and starts in FadeA. A request raises
 * the overlay, loads the scene and lowers the overlay again; the fader object then disappears,
 * which the tests take as the end of the change. Pauses, cancels and overlapping requests are
 * tried against that course.
 */
#include "frame/level_load_fade.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/frame_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"

namespace kelpa::test {
namespace {

// Holds an asset the way a scene's material would, so a load leaves it unused.
class AssetHolder : public ComponentT<AssetHolder> {
 public:
  std::shared_ptr<Asset> asset;
};

class FadeTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    for (std::string scene : {"FadeA", "FadeB"}) {
      // Each scene loads an asset of its own, so nothing in the new scene keeps the old scene's
      // asset alive.
      const std::string assetPath = "FrameTest/" + scene;
      Resources::RegisterFactory(assetPath, [] { return std::make_shared<Asset>(); });
      Engine::RegisterScene(scene, [assetPath] {
        GameObject::Create("Marker")->AddComponent<AssetHolder>()->asset = Resources::LoadAsset(assetPath);
      });
    }
    ASSERT_TRUE(engine.LoadSceneNow("FadeA"));
  }

  // Opacity of this frame's fade overlay; none when the fader drew nothing.
  static std::optional<float> OverlayAlpha() {
    for (const GuiDrawCommand& c : GUI::Commands()) {
      // The overlay is told from other GUI commands by its depth alone, so this has to match the
      // depth the fader draws at.
      if (c.depth == -100) return c.color.a;
    }
    return std::nullopt;
  }
  // Looks without creating: LevelLoadFade::Fading() would leave an idle fader behind.
  static bool FaderExists() { return GameObject::Find("LevelLoadFade") != nullptr; }
  bool RunUntilFaderGone() {
    // The 600 frames are a ceiling: a fader that stays makes this return false instead of hanging
    // the test.
    return engine.RunUntil([] { return !FaderExists(); }, 600);
  }
};

TEST_F(FadeTest, FullFadeCoversTheLoadAndCleansUp) {
  // A weak pointer watches the asset without owning it; a shared one would keep it alive and the
  // check for its release could not pass.
  std::weak_ptr<Asset> oldAsset = GameObject::Find("Marker")->GetComponent<AssetHolder>()->asset;
  const ObjectId oldMarker = GameObject::Find("Marker")->id();
  LevelLoadFade::FadeAndLoadLevel("FadeB", 0.25f, 0.25f, Color{0.2f, 0.4f, 0.6f, 0.3f});
  EXPECT_TRUE(LevelLoadFade::Fading());
  EXPECT_EQ(Global::lastScene, "FadeA");
  EXPECT_EQ(Log::Count("now=FadeB past=FadeA"), 1);

  std::vector<float> before, after;
  float alphaAtLoad = -1;
  int frames = 0;
  while (FaderExists() && frames++ < 600) {
    // Read before the frame, because RunFrame carries out the waiting load. This frame's alpha is
    // pushed only further down, so before.back() is still the overlay of the frame ahead of the
    // scene change.
    const bool loadWaiting = engine.LoadPending();
    engine.RunFrame();
    if (loadWaiting) alphaAtLoad = before.empty() ? -1 : before.back();
    std::optional<float> a = OverlayAlpha();
    // Only the frame that removes the fader may lack an overlay; a gap anywhere else would show
    // the bare scene for a moment.
    ASSERT_TRUE(a.has_value() || !FaderExists()) << "frame " << frames;
    if (!a) continue;
    (engine.ActiveSceneName() == "FadeA" ? before : after).push_back(*a);
  }
  ASSERT_FALSE(FaderExists());
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(engine.ActiveSceneName(), "FadeB");
  EXPECT_EQ(alphaAtLoad, 1.0f);  // the screen was covered when the scene changed
  for (size_t i = 1; i < before.size(); ++i) EXPECT_GE(before[i], before[i - 1]);
  for (size_t i = 1; i < after.size(); ++i) EXPECT_LE(after[i], after[i - 1]);
  EXPECT_EQ(after.back(), 0.0f);

  // Unused assets of the old scene were released after the load, not before it.
  EXPECT_NE(GameObject::Find("Marker")->id(), oldMarker);
  EXPECT_TRUE(oldAsset.expired());
  EXPECT_FALSE(LevelLoadFade::Fading());  // a fresh, idle fader
}

TEST_F(FadeTest, OverlayUsesTheColourButNotItsAlpha) {
  // With no fade-out the first frame is fully covered, so the colour can be read at once: 0.2, 0.4
  // and 0.6 are kept, while the 0.3 gives way to the fade's own alpha of 1.
  LevelLoadFade::FadeAndLoadLevel("FadeB", 0, 1, Color{0.2f, 0.4f, 0.6f, 0.3f});
  engine.RunFrame();
  ASSERT_EQ(GUI::Commands().size(), 1u);
  const GuiDrawCommand& c = GUI::Commands().front();
  EXPECT_EQ(c.color, (Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(c.texture->GetPixel(0, 0), (Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(c.rect, (Rect{0, 0, 1280, 720}));
}

TEST_F(FadeTest, ZeroFadeOutCoversTheFirstFrameAndLoadsOneFrameLater) {
  LevelLoadFade::FadeAndLoadLevel("FadeB", 0, 0.5f, Color::Black());
  engine.RunFrame();
  EXPECT_EQ(OverlayAlpha(), 1.0f);
  EXPECT_EQ(engine.ActiveSceneName(), "FadeA");
  engine.RunFrame();
  EXPECT_EQ(engine.ActiveSceneName(), "FadeB");
  ASSERT_TRUE(OverlayAlpha().has_value());
  // At 60 frames a second, one frame of the 0.5 s fade-in takes off about 0.033, so a value above
  // 0.9 shows that it starts from full cover.
  EXPECT_GT(*OverlayAlpha(), 0.9f);
}

TEST_F(FadeTest, RequestDuringAFadeIsIgnored) {
  LevelLoadFade::FadeAndLoadLevel("FadeB", 0.2f, 0.2f, Color::Black());
  // A 0.2 s fade-out lasts about 12 frames at 60 a second, so after three the second request falls
  // well inside it.
  engine.RunFrames(3);
  LevelLoadFade::FadeAndLoadLevel("FadeA", 0.2f, 0.2f, Color::White());  // while fading out
  ASSERT_TRUE(engine.RunUntil([&] { return engine.ActiveSceneName() == "FadeB"; }, 120));
  engine.RunFrame();
  ASSERT_TRUE(FaderExists());
  LevelLoadFade::FadeAndLoadLevel("FadeA", 0.2f, 0.2f, Color::White());  // while fading in
  ASSERT_TRUE(RunUntilFaderGone());

  // An ignored request is not queued either: otherwise FadeA would be active or in the log by the
  // time the fader is gone.
  EXPECT_EQ(engine.ActiveSceneName(), "FadeB");
  EXPECT_EQ(Global::lastScene, "FadeA");
  EXPECT_EQ(Log::Count("now=FadeB past=FadeA"), 1);
  EXPECT_FALSE(Log::Contains("now=FadeA"));
}

TEST_F(FadeTest, BackToLastSceneGoesBackAndForth) {
  LevelLoadFade::FadeAndLoadLevel("FadeB", 0.1f, 0.1f, Color::Black());
  ASSERT_TRUE(RunUntilFaderGone());
  // Each row holds the scene reached and the one recorded as last. The change to FadeB left FadeA
  // as last, so the first step back reaches FadeA and records FadeB, and each further step swaps
  // the two.
  const char* expected[][2] = {{"FadeA", "FadeB"}, {"FadeB", "FadeA"}, {"FadeA", "FadeB"}};
  for (const auto& [scene, last] : expected) {
    LevelLoadFade::FadeAndBackToLastScene(0.1f, 0.1f, Color::Black());
    ASSERT_TRUE(RunUntilFaderGone());
    EXPECT_EQ(engine.ActiveSceneName(), scene);
    EXPECT_EQ(Global::lastScene, last);
  }
}

TEST_F(FadeTest, ReloadingTheCurrentSceneRecordsItAsLast) {
  // The scene's name is the same before and after, so the marker's id is what tells a reload from
  // no load at all.
  const ObjectId oldMarker = GameObject::Find("Marker")->id();
  LevelLoadFade::FadeAndLoadLevel("FadeA", 0.1f, 0.1f, Color::Black());
  ASSERT_TRUE(RunUntilFaderGone());
  EXPECT_EQ(Global::lastScene, "FadeA");
  EXPECT_EQ(engine.ActiveSceneName(), "FadeA");
  EXPECT_NE(GameObject::Find("Marker")->id(), oldMarker);  // built afresh
}

TEST_F(FadeTest, CancelDuringFadeOutStopsBeforeTheLoad) {
  LevelLoadFade::FadeAndLoadLevel("FadeB", 1, 1, Color::Black());
  // Ten frames are about 0.17 s of the 1 s fade-out, so the cancel comes partway through; the 120
  // that follow would be enough to finish it and load FadeB.
  engine.RunFrames(10);
  LevelLoadFade::SetCancel(true);
  engine.RunFrames(120);

  EXPECT_EQ(engine.ActiveSceneName(), "FadeA");
  EXPECT_FALSE(engine.LoadPending());
  EXPECT_TRUE(LevelLoadFade::Fading());  // until whoever cancelled removes the fader
  // Acting on the cancel clears the flag, whereas one set after the load is left standing.
  EXPECT_FALSE(LevelLoadFade::Cancel());
  ASSERT_TRUE(OverlayAlpha().has_value());  // the overlay stays where the fade stopped
  EXPECT_GT(*OverlayAlpha(), 0.0f);
  EXPECT_LT(*OverlayAlpha(), 1.0f);
}

TEST_F(FadeTest, CancelAfterTheLoadIsIgnoredAndStaysSet) {
  LevelLoadFade::FadeAndLoadLevel("FadeB", 0.1f, 0.5f, Color::Black());
  ASSERT_TRUE(engine.RunUntil([&] { return engine.ActiveSceneName() == "FadeB"; }, 120));
  LevelLoadFade::SetCancel(true);
  engine.RunFrames(5);
  EXPECT_TRUE(LevelLoadFade::Cancel());
  ASSERT_TRUE(RunUntilFaderGone());
  EXPECT_EQ(engine.ActiveSceneName(), "FadeB");
}

TEST_F(FadeTest, FadeStandsStillWhilePaused) {
  MyBehaviour::SetPause(true);
  LevelLoadFade::FadeAndLoadLevel("FadeB", 0.5f, 0.5f, Color::Black());
  engine.RunFrames(120);
  // The overlay is drawn during the pause but stays at 0, although 120 frames are about four times
  // the length of the fade-out.
  EXPECT_EQ(OverlayAlpha(), 0.0f);
  EXPECT_EQ(engine.ActiveSceneName(), "FadeA");
  EXPECT_TRUE(LevelLoadFade::Fading());

  MyBehaviour::SetPause(false);
  ASSERT_TRUE(RunUntilFaderGone());
  EXPECT_EQ(engine.ActiveSceneName(), "FadeB");
}

}  // namespace
}  // namespace kelpa::test
