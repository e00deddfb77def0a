// The title's explanation balloons, the prompts' switch on the spot screen and the ride-end blur.

#include "content/scenes/area_select_scene.h"
#include "content/scenes/title_scene.h"
#include "frontend/boke_controller.h"
#include "frontend/menu_comment_controller.h"
#include "frontend/menu_fixture.h"
#include "platform/render/render_components.h"
#include "platform/ui/ui_widget.h"

namespace kelpa::test {
namespace {

class MenuPresentationTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    RegisterTitleScene(SharedGameContent());
    RegisterAreaSelectScene(SharedGameContent());
    Stored::Launched.Set(1);  // no first-launch notice over the title
  }

  // Looked up anew on each call, because the test opens the title twice and a pointer kept from
  // the first screen would not belong to the second.
  MenuCommentController* Balloon() {
    GameObject* obj = Find("Modes/BtnFreeSurf/Comment");
    return obj ? obj->GetComponent<MenuCommentController>() : nullptr;
  }
  float BalloonAlpha() { return Balloon()->gameObject()->GetComponent<UIWidget>()->alpha; }
  UIButton* FreeSurf() { return Find("Modes/BtnFreeSurf")->GetComponent<UIButton>(); }
};

TEST_F(MenuPresentationTest, BalloonsShowWhileHeldOnlyInJapanese) {
  Localization::SetLanguage("en");
  Open("Title");
  ASSERT_NE(Balloon(), nullptr);
  FreeSurf()->Press();
  engine.RunFrames(60);
  EXPECT_EQ(Balloon()->showing, MenuCommentController::STATE_HIDE);
  EXPECT_EQ(BalloonAlpha(), 0);
  FreeSurf()->Release();

  Localization::SetLanguage("ja");
  Open("Title");
  FreeSurf()->Press();
  engine.RunFrames(30);
  EXPECT_EQ(Balloon()->showing, MenuCommentController::STATE_SHOW);
  EXPECT_FLOAT_EQ(BalloonAlpha(), MenuCommentController::kShownAlpha);
  FreeSurf()->Release();
  engine.RunFrames(90);
  EXPECT_EQ(Balloon()->showing, MenuCommentController::STATE_HIDE);
  EXPECT_EQ(BalloonAlpha(), 0);

  // Let go before the fade-in ends: it still fades out.
  FreeSurf()->Press();
  // Five frames are far fewer than the 30 that the full fade-in is given above, so the release
  // comes while the balloon is still partly clear.
  engine.RunFrames(5);
  FreeSurf()->Release();
  engine.RunFrames(90);
  EXPECT_EQ(Balloon()->showing, MenuCommentController::STATE_HIDE);
  EXPECT_EQ(BalloonAlpha(), 0);

  // Held again during the fade-out: it stays shown, the fade-out does not hide it at its end.
  FreeSurf()->Press();
  engine.RunFrames(30);
  FreeSurf()->Release();
  // Twenty frames put the new press inside the fade-out. The 90 frames after it run past the point
  // where that fade-out would have ended, so a late hide would show up in the checks.
  engine.RunFrames(20);
  FreeSurf()->Press();
  engine.RunFrames(90);
  EXPECT_EQ(Balloon()->showing, MenuCommentController::STATE_SHOW);
  EXPECT_FLOAT_EQ(BalloonAlpha(), MenuCommentController::kShownAlpha);
}

TEST_F(MenuPresentationTest, PromptSwitchReadsAndStoresShowPractice) {
  // The stored value and the global disagree on purpose: reading 0 after opening proves that the
  // screen took the stored one.
  Stored::ShowPractice.Set(0);
  Global::showPractice = 1;
  Open("AreaSelect");
  EXPECT_EQ(Global::showPractice, 0);
  EXPECT_FALSE(Shown("InstButton/ON"));
  EXPECT_TRUE(Shown("InstButton/OFF"));
  // The switch starts at 0, so the first click must give 1 and the second 0.
  for (const int want : {1, 0}) {
    Click("InstButton");
    EXPECT_EQ(Global::showPractice, want);
    EXPECT_EQ(Shown("InstButton/ON"), want == 1);
    EXPECT_EQ(Shown("InstButton/OFF"), want == 0);
    // Drops the values held in memory, so the next Get sees only what was written to disk.
    ReloadPrefs();
    EXPECT_EQ(Stored::ShowPractice.Get(), want) << "stored and committed";
  }
}

TEST_F(MenuPresentationTest, BlurComesInOverTwoSecondsFasterWhenStartedTwice) {
  for (const int starts : {1, 2}) {
    SCOPED_TRACE(starts);
    GameObject* boke = GameObject::Create("Boke");
    auto* volume = boke->AddComponent<PostProcessVolume>();
    boke->AddComponent<BokeController>();
    engine.RunFrames(2);
    EXPECT_EQ(volume->weight, 0);
    // Each start adds half a unit of weight per second, so after one second a single start gives
    // about 0.5 and two give about 1. SendMessage returning true shows that a component took the
    // message.
    for (int i = 0; i < starts; ++i) EXPECT_TRUE(boke->SendMessage("StartBoke"));
    engine.RunFrames(60);  // one second
    EXPECT_NEAR(volume->weight, 0.5f * static_cast<float>(starts), 0.05f);
    engine.RunFrames(120);
    // Three seconds in, unchecked growth would reach 1.5 with one start and 3 with two. The weight
    // must instead stop at the first step that reaches 1, which leaves only a small overshoot.
    EXPECT_GE(volume->weight, 1);
    EXPECT_LT(volume->weight, 1.05f);
    GameObject::Destroy(boke);
    // Lets the destruction take effect before the next pass creates another object with the same
    // name.
    engine.RunFrames(1);
  }
}

}  // namespace
}  // namespace kelpa::test
