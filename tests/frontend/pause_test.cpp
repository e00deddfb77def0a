// The pause menu and the board panel over a real ride scene: what a pause holds and gives back, a
// fade caught by the pause, the exit that leaves no fader behind, and the board offer with a
// stand-in advertising service that answers as the test says.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "competition/score_manager.h"
#include "competition/timer.h"
#include "content/game_scenes.h"
#include "content/ride_start.h"
#include "frame/global.h"
#include "frame/level_load_fade.h"
#include "frame/my_behaviour.h"
#include "frame/stored_keys.h"
#include "frontend/board_buy.h"
#include "frontend/pause_menu.h"
#include "game_content_for_tests.h"
#include "platform/core/gui.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/services/alert_dialog.h"
#include "platform/services/rewarded_ads.h"
#include "platform/storage/prefs.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/video/video_recorder.h"
#include "sound/sound_fixture.h"
#include "sound/video_manager.h"
#include "surfer/player_physic.h"

namespace kelpa {
namespace {

// An advertising service whose advert ends at once, watched or skipped as the test sets.
class TestAds : public RewardedAds {
 public:
  // Starts true so the offer is open in a test that doesn't set it; Show refuses while it is
  // false.
  bool ready = true;
  bool readyAfterShow = true;  // false: the next advert is still loading when this one ends
  // Handed to Notify as the outcome: false plays the advert the player skipped.
  bool watchToEnd = true;
  int shown = 0;

  bool IsReady() const override { return ready; }
  // Only an advert that really starts is counted and reported: with ready false the call returns
  // before either. The state of the next advert is set ahead of Notify, so whoever reacts to the
  // outcome already sees whether another one can be shown.
  bool Show() override {
    if (!ready) return false;
    ++shown;
    ready = readyAfterShow;
    Notify(watchToEnd);
    return true;
  }
  bool IsShowing() const override { return false; }
};

// A recorder that only counts what it is asked.
class CountingRecorder : public VideoRecorder {
 public:
  // The value of the assignment is the result, so one expression both marks the recorder busy and
  // reports success. Finish merely counts and leaves busy as it is.
  bool Start(const std::string&, std::string*) override { return busy = true; }
  void Pause() override { ++pauses; }
  void Resume() override { ++resumes; }
  void Finish(Finished) override { ++finishes; }
  bool Busy() const override { return busy; }
  void WaitUntilFinished() override {}
  bool busy = false;
  int pauses = 0, resumes = 0, finishes = 0;
};

// Tests start from SetUp's kept manager and advertising service, then call Ride to get a scene.
// The buttons, the panel and the player exist only after that.
class PauseTest : public test::SoundTest {
 protected:
  // The manager is marked to survive scene loads because Ride loads its scene after SetUp has run.
  // The fixed random seed starts each test from the same sequence.
  void SetUp() override {
    SoundTest::SetUp();
    env.UseDataFolder("kelpa_pause");
    Random::Seed(3);
    std::string error;
    ASSERT_TRUE(RegisterGameScenes(test::SharedGameContent(), &error)) << error;
    Global::practice = 0;
    GameObject::DontDestroyOnLoad(MakeManager()->gameObject());
    auto owned = std::make_unique<TestAds>();
    // The raw pointer is taken before the move, which empties owned. RewardedAds holds the service
    // from then on, and ads may be used only until TearDown replaces it.
    ads = owned.get();
    RewardedAds::SetInstance(std::move(owned));
  }
  // The service is removed last, so whatever the base fixture still shuts down can reach the
  // instance.
  void TearDown() override {
    SoundTest::TearDown();
    RewardedAds::SetInstance(nullptr);
  }

  // The ride must be prepared for its mode before the scene that uses it is loaded. A failed
  // ASSERT in a helper like this leaves only the helper, and the test that called it goes on.
  void Ride(int mode) {
    std::string error;
    ASSERT_TRUE(PrepareRideStart(*test::SharedGameContent(), mode, &error)) << error;
    ASSERT_TRUE(engine.LoadSceneNow("Ocean1"));
    Frames(3);
  }
  // Frames as the game runs them, with the services' answers of each delivered at its start.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      RewardedAds::Instance().DeliverNotices();
      engine.RunFrame();
    }
  }

  static GameObject* Find(const std::string& path) { return GameObject::Find("UI Root/" + path); }
  // Tells only whether Find returns an object. A misspelt path counts as not shown too, so take
  // care with paths that are expected to be hidden.
  static bool Shown(const std::string& path) { return Find(path) != nullptr; }
  void Click(const std::string& path) {
    // rfind from position 0 is a test for a prefix: a path beginning with "Alert" is taken whole,
    // as the dialog is not under the UI root, while "BtnPause" becomes "UI Root/BtnPause".
    GameObject* obj = GameObject::Find(path.rfind("Alert", 0) == 0 ? path : "UI Root/" + path);
    UIButton* button = obj ? obj->GetComponent<UIButton>() : nullptr;
    ASSERT_NE(button, nullptr) << path;
    // The whole sequence of a tap, then one frame, so the caller sees the scene after the handlers
    // and one update have run.
    button->Press();
    button->Release();
    button->Click();
    Frames(1);
  }
  // Goes through the on-screen button, so it fails while that button is hidden, as it is with the
  // menu already up.
  void Pause() { Click("BtnPause"); }
  // The panel's slide is a second of real time.
  void SettlePanel() { Frames(70); }
  // Takes the first choice and runs two frames for the dialog to go. The type is looked up without
  // a path, so it finds the notice wherever it hangs.
  void AnswerAlert() {
    auto* alert = GameObject::FindObjectOfType<AlertDialog>();
    ASSERT_NE(alert, nullptr) << "no board-added notice";
    alert->Choose(0);
    Frames(2);
  }

  // Call it only after Ride: neither the player object nor its component is checked for null.
  static PlayerPhysic* PlayerPhysicOf() { return GameObject::Find("Player")->GetComponent<PlayerPhysic>(); }
  // The opacity the fader's overlay was drawn with in the last frame; -1 when it drew none.
  static float DrawnFade() {
    // The overlay is recognised by its draw depth of -100. A result of 0 means it was drawn fully
    // transparent, which is a different thing from the -1 of no overlay at all.
    for (const GuiDrawCommand& c : GUI::Commands()) {
      if (c.depth == -100) return c.color.a;
    }
    return -1;
  }
  // Both halves of a pause have to hold: the behaviours' own flag and a time scale of zero.
  static bool Held() { return MyBehaviour::PausedForTests() && Time::timeScale() == 0; }
  static Timer* Clock() { return Timer::Instance(); }

  TestAds* ads = nullptr;
};

// Covers each thing a pause stops: time, the heat clock, the music and a looping effect. The same
// ones are checked again after the resume.
TEST_F(PauseTest, PauseHoldsTheRideAndResumeGivesItBack) {
  Ride(Global::GAMEMODE_SCORE);
  Frames(60);
  SoundManager* sound = SoundManager::Instance();
  sound->PlayBGM(0);
  sound->PlaySE(SoundManager::SE_WAVE1, 1, true);
  // The effect's channel number is kept so that its paused state can be read from the audio device
  // before and after.
  const int channel = sound->SEsources[SoundManager::SE_WAVE1].source;

  Pause();
  EXPECT_TRUE(Held());
  EXPECT_TRUE(Clock()->Pause());
  EXPECT_TRUE(audio.Music().paused);
  EXPECT_TRUE(audio.Channel(channel).paused);
  EXPECT_FALSE(Shown("BtnPause")) << "hidden while the menu is up";
  EXPECT_TRUE(Shown("PauseMenu/Panel/BtnResume"));
  EXPECT_FALSE(Shown("PauseMenu/BoardShop")) << "the board button is the tour's only";
  // Taken once the pause is on. It must be matched exactly after 60 held frames, and serves again
  // at the end as the value the running clock has to fall below.
  const float clock = Clock()->timeLeft();
  Frames(60);
  EXPECT_EQ(Clock()->timeLeft(), clock);

  Click("PauseMenu/Panel/BtnResume");
  EXPECT_FALSE(Held());
  EXPECT_FALSE(Clock()->Pause());
  EXPECT_FALSE(audio.Music().paused);
  EXPECT_FALSE(audio.Channel(channel).paused);
  EXPECT_TRUE(Shown("BtnPause"));
  // The pause button is back with the click itself, while the menu's object is given two more
  // frames to disappear.
  Frames(2);
  EXPECT_FALSE(Shown("PauseMenu")) << "the menu is gone";
  Frames(30);
  EXPECT_LT(Clock()->timeLeft(), clock) << "the heat clock counts again";
}

TEST_F(PauseTest, AWindowLosingTheFocusPausesOnceAndStaysPaused) {
  Ride(Global::GAMEMODE_FREE);
  // Losing the window can bring both messages, one after the other. The second must not open
  // another menu, hence the count of objects with the menu's tag.
  engine.SendApplicationFocus(false);
  engine.SendApplicationPause(true);
  Frames(1);
  EXPECT_TRUE(Held());
  EXPECT_EQ(GameObject::FindGameObjectsWithTag(PauseMenu::kTag).size(), 1u);
  // Neither message of the return may lift the pause; only the resume button does.
  engine.SendApplicationFocus(true);
  engine.SendApplicationPause(false);
  Frames(5);
  EXPECT_TRUE(Held()) << "back in focus, the player resumes";
}

TEST_F(PauseTest, APauseDuringAFadeHidesItsOverlayAndResumeRestoresIt) {
  Ride(Global::GAMEMODE_FREE);
  // The scene fades to itself, so the active scene's name cannot show how far the fade has come.
  // The overlay and the fader object are watched instead.
  LevelLoadFade::FadeAndLoadLevel("Ocean1", 0.5f, 0.5f, Color::White());
  Frames(10);
  const float alpha = DrawnFade();
  // Half a second is 30 frames, so ten frames bring the overlay to about a third. The two bounds
  // make sure the pause catches it midway, neither just begun nor already full.
  ASSERT_GT(alpha, 0.1f);
  ASSERT_LT(alpha, 1.0f);

  Pause();
  Frames(30);
  // Expects 0 and not -1: the overlay is still drawn, but with no opacity.
  EXPECT_EQ(DrawnFade(), 0) << "the menu is not covered";
  EXPECT_TRUE(LevelLoadFade::Fading()) << "the fade stands still, it does not end";

  // The pause and the resume may each let one frame of the fade through: 2/30 is about 0.067, just
  // inside the tolerance of 0.07 below.
  Click("PauseMenu/Panel/BtnResume");
  // Within the two frames around the pause and the resume (each 1/30 of this fade).
  EXPECT_NEAR(DrawnFade(), alpha, 0.07f) << "the fade shows again where it stood";
  // Half a second out and half a second in are about 60 frames, so the limit of 120 leaves room
  // without letting a stuck fade run for ever.
  ASSERT_TRUE(engine.RunUntil([] { return !GameObject::Find("LevelLoadFade"); }, 120))
      << "the fade goes on to its end";
  EXPECT_EQ(engine.ActiveSceneName(), "Ocean1");
}

TEST_F(PauseTest, ExitDuringAFadeGoesToTheTitleWithNothingScoredAndNoFaderLeft) {
  Ride(Global::GAMEMODE_SCORE);
  // A total above zero, so an exit that entered the broken-off heat would show up in the stored
  // best scores checked below.
  ScoreManager::Instance()->playerScoreTotal = 640;
  LevelLoadFade::FadeAndLoadLevel("Ocean1", 0.5f, 0.5f, Color::White());
  Frames(10);
  Pause();
  Click("PauseMenu/Panel/BtnExit");
  Frames(3);

  EXPECT_EQ(engine.ActiveSceneName(), "Title");
  // The title needs running time, so the exit has to lift the hold as well as change the scene.
  EXPECT_FALSE(Held());
  EXPECT_FALSE(GameObject::FindObjectOfType<ScoreManager>()) << "the heat's board goes with the ride";
  EXPECT_FALSE(GameObject::FindWithTag("Timer"));
  EXPECT_FALSE(SoundManager::Instance()->IsBGMPlaying());
  EXPECT_EQ(Stored::Hiscores(Global::SPOT_SNAPPER).Get()[0], 0);
  // The cancelled fade counted as fading for ever; its fader is gone, so the menus work again.
  EXPECT_FALSE(LevelLoadFade::Fading());
  // A fade without duration to another scene shows that a new fade is accepted after the cancelled
  // one.
  LevelLoadFade::FadeAndLoadLevel("Config", 0, 0, Color::Black());
  EXPECT_TRUE(engine.RunUntil([&] { return engine.ActiveSceneName() == "Config"; }, 30));
}

// The offer is covered by a reserve board in stock or by three boards already granted. Each round
// clears the stock first, so that only the count can close the offer at the end.
TEST_F(PauseTest, TheOfferIsGrantedThreeTimesBetweenWorldMapVisits) {
  Ride(Global::GAMEMODE_TOUR);
  Pause();
  ASSERT_TRUE(Shown("PauseMenu/BoardShop"));
  Click("PauseMenu/BoardShop");
  SettlePanel();
  for (int used = 0; used < 3; ++used) {
    SCOPED_TRACE("rewarded so far: " + std::to_string(used));
    Global::paidLeft = 0;  // the last reserve board broke again
    // The panel needs a frame to take up the changed stock before its cover is checked.
    Frames(1);
    ASSERT_FALSE(Shown("BoardBuyPanel/Panel/SoldOut"));
    Click("BoardBuyPanel/Panel/BtnWatch");
    Frames(1);
    EXPECT_EQ(Global::paidLeft, 1);
    EXPECT_EQ(Stored::FreeBoardUsed.Get(), used + 1);
    EXPECT_TRUE(Shown("BoardBuyPanel/Panel/SoldOut")) << "a reserve board in stock ends the offer";
    // The notice is answered in its own round, so that the next AnswerAlert cannot pick up an old
    // one.
    AnswerAlert();
  }
  Global::paidLeft = 0;
  Frames(1);
  EXPECT_TRUE(Shown("BoardBuyPanel/Panel/SoldOut")) << "a fourth is refused";
  // Pressing the covered button must not even start an advert, so shown stays at 3 along with the
  // stock at 0.
  Click("BoardBuyPanel/Panel/BtnWatch");
  EXPECT_EQ(ads->shown, 3);
  EXPECT_EQ(Global::paidLeft, 0);

  Stored::FreeBoardUsed.Set(0);  // what the world map does
  Frames(1);
  EXPECT_FALSE(Shown("BoardBuyPanel/Panel/SoldOut"));
  Click("BoardBuyPanel/Panel/BtnWatch");
  EXPECT_EQ(Global::paidLeft, 1);
  // Committed at once: a quit now keeps the board and the count.
  Prefs::Reset();
  // Read from Stored and not from Global::paidLeft, which would hold the board even if nothing had
  // been committed.
  EXPECT_EQ(Stored::PaidLeft.Get(), 1);
  EXPECT_EQ(Stored::FreeBoardUsed.Get(), 1);
}

TEST_F(PauseTest, ThePanelOpenedFromThePauseMenuReturnsToItStillPaused) {
  Ride(Global::GAMEMODE_TOUR);
  Pause();
  Click("PauseMenu/BoardShop");
  // Five frames are far from the end of the slide, so the menu has to go when the panel starts to
  // come in, not when it has arrived.
  Frames(5);
  EXPECT_FALSE(Shown("PauseMenu")) << "the panel hides the menu";
  SettlePanel();
  // Position 0 is the panel's resting place. It gets there with the time scale at zero because the
  // slide runs on real time.
  EXPECT_NEAR(Find("BoardBuyPanel")->transform.localPosition.x, 0, 0.5f) << "slid in over the paused game";

  Click("BoardBuyPanel/Panel/BtnClose");
  // Checked while the panel is still sliding out and again once it is gone: closing it goes back
  // to the menu, and at no point may the ride run on.
  EXPECT_TRUE(Held());
  SettlePanel();
  EXPECT_FALSE(Shown("BoardBuyPanel"));
  EXPECT_TRUE(Shown("PauseMenu/Panel/BtnResume"));
  EXPECT_FALSE(Shown("BtnPause"));
  EXPECT_TRUE(Held());
  EXPECT_TRUE(Clock()->Pause());

  Click("PauseMenu/Panel/BtnResume");
  EXPECT_FALSE(Held());
  EXPECT_TRUE(Shown("BtnPause"));
}

// Show counts the advert, sets ready to false and then reports false. No board, no used offer and
// no notice may follow, and the cover appears only because no further advert is loaded.
TEST_F(PauseTest, ASkippedAdvertGivesNothing) {
  Ride(Global::GAMEMODE_TOUR);
  Global::paidLeft = 0;
  // Opens the panel straight from the ride, without the pause menu. The stock was set to 0 just
  // before, so a reserve board cannot be what covers the offer.
  PlayerPhysicOf()->OpenBoardBuyPanel();
  SettlePanel();
  ads->watchToEnd = false;
  ads->readyAfterShow = false;
  Click("BoardBuyPanel/Panel/BtnWatch");
  Frames(2);
  EXPECT_EQ(ads->shown, 1);
  EXPECT_EQ(Global::paidLeft, 0);
  EXPECT_EQ(Stored::FreeBoardUsed.Get(), 0);
  EXPECT_FALSE(GameObject::FindObjectOfType<AlertDialog>());
  EXPECT_TRUE(Shown("BoardBuyPanel/Panel/SoldOut")) << "no advert ready: the offer is covered";
  ads->ready = true;
  Frames(1);
  EXPECT_FALSE(Shown("BoardBuyPanel/Panel/SoldOut")) << "the next advert is ready: the offer stands again";
}

// The counterpart of opening it from the menu: here the panel itself causes the hold, so closing
// it ends the hold and must not bring up a menu that was never open.
TEST_F(PauseTest, ThePanelOpenedByABrokenBoardLetsTheRideGoOnWhenItCloses) {
  Ride(Global::GAMEMODE_TOUR);
  PlayerPhysicOf()->OpenBoardBuyPanel();
  Frames(1);
  EXPECT_TRUE(Held());
  EXPECT_FALSE(Shown("BtnPause"));
  SettlePanel();
  Click("BoardBuyPanel/Panel/BtnClose");
  // The ride goes on with the click, before the panel has finished sliding out.
  EXPECT_FALSE(Held());
  EXPECT_TRUE(Shown("BtnPause"));
  SettlePanel();
  EXPECT_FALSE(Shown("BoardBuyPanel"));
  EXPECT_FALSE(Shown("PauseMenu"));
}

}  // namespace
}  // namespace kelpa

namespace kelpa {
namespace {

TEST_F(PauseTest, APauseHoldsTheRecordingAndTheMenuOffersTheLastRidesVideoOnce) {
  CountingRecorder recorder;
  // The recorder is a local object passed by address, so the instance has to be cleared before the
  // test returns.
  VideoRecorder::SetInstance(&recorder);
  GameObject* obj = GameObject::Create("VideoManager");
  obj->tag = VideoManager::kClassName;
  // Created ahead of Ride, so it must be kept across the scene load that follows.
  GameObject::DontDestroyOnLoad(obj);
  VideoManager* video = obj->AddComponent<VideoManager>();
  int films = 0;
  bool filmable = false;
  // The comma expression counts the call and then returns true, which reports the film as made.
  VideoManager::filmLastRide = [&] { return ++films, true; };
  // Captures filmable by reference, so the test can make a kept ride appear between the two
  // pauses.
  VideoManager::lastRideFilmable = [&] { return filmable; };

  Ride(Global::GAMEMODE_FREE);
  video->StartRecording();
  Pause();
  EXPECT_EQ(recorder.pauses, 1);
  EXPECT_FALSE(Shown("PauseMenu/BtnSaveVideo")) << "no kept ride to film";
  Click("PauseMenu/Panel/BtnResume");
  EXPECT_EQ(recorder.resumes, 1);
  EXPECT_FALSE(video->IsPaused());

  filmable = true;
  Frames(2);
  Pause();
  ASSERT_TRUE(Shown("PauseMenu/BtnSaveVideo"));
  Click("PauseMenu/BtnSaveVideo");
  EXPECT_EQ(films, 1);
  // The button goes after its press, so the same menu cannot start a second film of the ride.
  EXPECT_FALSE(Shown("PauseMenu/BtnSaveVideo")) << "one film a press";
  Click("PauseMenu/Panel/BtnExit");
  EXPECT_EQ(recorder.finishes, 1) << "the exit finishes the file so far";

  // Both functions refer to locals of this test and would outlive them if they stayed set.
  VideoManager::filmLastRide = nullptr;
  VideoManager::lastRideFilmable = nullptr;
  VideoRecorder::SetInstance(nullptr);
}

}  // namespace
}  // namespace kelpa
