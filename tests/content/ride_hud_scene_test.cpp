// The ride screen and the managers every ride scene carries: the objects the game looks up by
// name, the single copies of the long-lived managers across loads, the ride buttons feeding the
// input manager, and the rating banner.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "competition/big_score.h"
#include "competition/board_damage.h"
#include "competition/score_manager.h"
#include "competition/surfers_manager.h"
#include "competition/timer.h"
#include "content/game_scenes.h"
#include "content/spot_config.h"
#include "frame/global.h"
#include "game_content_for_tests.h"
#include "game_test_env.h"
#include "input/input_manager.h"
#include "input/input_recorder.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_widget.h"
#include "sound/sound_manager.h"
#include "sound/video_manager.h"

namespace kelpa {
namespace {

constexpr const char* kRideScenes[] = {"Ocean1", "teahupoo",      "Ocean4",  "Ocean5", "Pipeline",
                                       "Ocean7", "BarraDaTijuca", "Peniche", "Ocean2"};

class RideHud : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(RegisterGameScenes(test::SharedGameContent(), &error)) << error;
    Global::practice = 0;  // no practice banner at the ride's start
    Random::Seed(5);
    env.UseDataFolder("kelpa_ride_hud");
  }

  // The surfer asks for its own frame rate as it wakes; the tests count one fixed step a frame.
  void Load(const char* scene) {
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    Time::SetTargetFrameRate(50);
  }

  test::GameTestEnv env{test::LogCapture::kQuiet};
  test::InputReset inputReset;
  Engine engine;
};

// Like GameObject::Find, hidden objects too: the surfer hides some of these as it wakes.
GameObject* FindAny(std::string_view path) {
  const size_t slash = path.find('/');
  for (GameObject* o : Engine::Current()->Objects()) {
    if (o->IsDestroyed() || o->name != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return o;
    if (Transform* t = o->transform.Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

template <class T>
bool Has(const GameObject* obj) {
  return obj->GetComponent<T>() != nullptr;
}

struct Lookup {
  std::string path;
  std::function<bool(GameObject*)> fits;  // the component the game expects there
};

const std::vector<Lookup>& Lookups() {
  static const std::vector<Lookup> lookups = [] {
    std::vector<Lookup> l = {
        {"UI Root", Has<UIRoot>},
        {"PowerGauge", Has<UIProgressBar>},
        {"DamageGauge",
         [](GameObject* o) { return Has<BoardDamage>(o) && o->GetComponentInChildren<UIProgressBar>(true); }},
        {"TimeAndRound", Has<UIWidget>},
        {"TimeAndRound/TimeLeft", Has<UILabel>},
        {"TimeLeft", Has<UILabel>},
        {"RoundName", Has<UILabel>},
        {"ScoreBoard", Has<UIWidget>},
        {"TotalScore", Has<UILabel>},
        {"BigScore", [](GameObject* o) { return Has<BigScore>(o) && Has<UILabel>(o); }},
        {"HeatResult", Has<UILabel>},
        {"WinLoseBG", Has<UIWidget>},
        {"WinLoseBG/WIN", Has<UILabel>},
        {"WinLoseBG/LOSE", Has<UILabel>},
        {"BrokenBoardMessage", Has<UIWidget>},
        {"InputRecorder", Has<InputRecorder>},
        {"InputManager", Has<InputManager>},
    };
    for (const char* button : {"BtnLeft", "BtnRight", "BtnA", "BtnB", "BtnPause"}) {
      l.push_back({button, [](GameObject* o) { return Has<UIButton>(o) && Has<UIWidget>(o); }});
    }
    for (const std::string board : {"ScoreBoardPlayer", "ScoreBoardOpponent"}) {
      for (const char* label : {"Name", "ScoreTotal", "Score1st", "Score2nd", "DiffBG/ScoreDiff"}) {
        l.push_back({board + "/" + label, Has<UILabel>});
      }
    }
    for (const char* sprite : {"ScoreBoardPlayer/bib", "ScoreBoardOpponent/bib"})
      l.push_back({sprite, Has<UIWidget>});
    // The difference panel's width is what the board slides it by.
    for (const char* panel : {"ScoreBoardPlayer/DiffBG", "ScoreBoardOpponent/DiffBG"}) {
      l.push_back({panel, [](GameObject* o) {
                     const UIWidget* w = o->GetComponent<UIWidget>();
                     return w && w->width > 0;
                   }});
    }
    for (const char* prompt : {"InstLeft", "InstRight", "InstA", "InstB", "InstATurn", "InstPower"}) {
      l.push_back(
          {prompt, [](GameObject* o) { return o->GetComponentInChildren<UILabel>(true) != nullptr; }});
    }
    return l;
  }();
  return lookups;
}

// Right after the build, before any start hides what it should: everything is there to be found.
TEST_F(RideHud, EveryRideSceneHasTheObjectsTheGameLooksUp) {
  for (const char* scene : kRideScenes) {
    SCOPED_TRACE(scene);
    Load(scene);
    for (const Lookup& l : Lookups()) {
      GameObject* obj = FindAny(l.path);
      ASSERT_NE(obj, nullptr) << l.path;
      EXPECT_TRUE(l.fits(obj)) << l.path << " lacks the component the game reads";
    }
    const SpotConfig* spot = test::SharedGameContent()->spots().ForScene(scene);
    const Vec3 side = FindAny("SideCamPos")->transform.localPosition;
    const Vec3 expected = spot->camera.sideCamPos.value_or(spot->surfer.start + Vec3(-6, 2.5f, 9));
    EXPECT_NEAR(side.x, expected.x, 1e-4f);
    EXPECT_NEAR(side.y, expected.y, 1e-4f);
    EXPECT_NEAR(side.z, expected.z, 1e-4f);

    EXPECT_TRUE(GameObject::Find("HeatResult")->SendMessage("SetHeatResult", 3));
    EXPECT_EQ(GameObject::FindWithTag("Timer")->GetComponent<Timer>(), Timer::Instance());
    EXPECT_EQ(GameObject::FindWithTag("ScoreManager")->GetComponent<ScoreManager>(),
              ScoreManager::Instance());
    EXPECT_EQ(GameObject::FindWithTag("SurfersManager")->GetComponent<SurfersManager>(),
              SurfersManager::Instance());
    EXPECT_EQ(GameObject::FindWithTag("SoundManager")->GetComponent<SoundManager>(),
              SoundManager::Instance());
    EXPECT_EQ(GameObject::FindWithTag("VideoManager")->GetComponent<VideoManager>(),
              VideoManager::Instance());
    engine.DestroyAll();
  }
}

TEST_F(RideHud, TheFirstRideKeepsItsManagersThroughLaterLoads) {
  Load("Ocean1");
  engine.RunFrames(2);
  constexpr const char* kTags[] = {"Timer", "ScoreManager", "SurfersManager", "SoundManager", "VideoManager"};
  std::vector<ObjectId> first;
  for (const char* tag : kTags) first.push_back(GameObject::FindWithTag(tag)->id());
  Timer::Instance()->min = 12;  // a heat under way

  // The first copy set itself up with the roster and the clips.
  EXPECT_EQ(SurfersManager::Instance()->data.size(), 16u);
  EXPECT_EQ(SoundManager::Instance()->BGM.size(), 11u);
  EXPECT_EQ(SoundManager::Instance()->SE.size(), 10u);

  for (const char* scene : {"Ocean1", "Pipeline"}) {
    SCOPED_TRACE(scene);
    Load(scene);
    engine.RunFrames(2);
    for (size_t i = 0; i < std::size(kTags); ++i) {
      const std::vector<GameObject*> copies = GameObject::FindGameObjectsWithTag(kTags[i]);
      ASSERT_EQ(copies.size(), 1u) << kTags[i];
      EXPECT_EQ(copies[0]->id(), first[i]) << kTags[i] << " is not the first ride's";
    }
    EXPECT_EQ(Timer::Instance()->min, 12);
    // The input objects belong to each scene: exactly one set, bound to this scene's buttons.
    int managers = 0;
    for (GameObject* o : engine.Objects())
      managers += !o->IsDestroyed() && o->GetComponent<InputManager>() ? 1 : 0;
    EXPECT_EQ(managers, 1);
  }
}

struct ButtonCase {
  const char* button;
  std::function<bool()> held;
};

TEST_F(RideHud, RideButtonsDriveTheInputManager) {
  Load("Ocean5");
  engine.RunFrames(1);
  // The paddling surfer reads (and so clears) the press count every step: take it out of the way.
  if (GameObject* player = GameObject::Find("Player")) player->SetActive(false);
  const std::vector<ButtonCase> cases = {
      {"BtnA", InputManager::A},
      {"BtnB", InputManager::B},
      {"BtnLeft", InputManager::Left},
      {"BtnRight", InputManager::Right},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.button);
    UIButton* button = GameObject::Find(c.button)->GetComponent<UIButton>();
    InputManager::NumOfReleasedA();
    button->Press();
    EXPECT_TRUE(c.held());
    engine.RunFrames(1);
    // A press held over a fixed step is counted once; the others count nothing.
    EXPECT_EQ(InputManager::NumOfReleasedA(), c.button == std::string("BtnA") ? 1 : 0);
    button->Release();
    button->Click();
    EXPECT_FALSE(c.held());
  }

  UIButton* left = GameObject::Find("BtnLeft")->GetComponent<UIButton>();
  left->Press();
  engine.RunFrames(5);
  EXPECT_LT(InputManager::DirH(), 0);
  left->Release();
}

TEST_F(RideHud, HeatResultShowsTheGradeThenLeaves) {
  Load("Ocean1");
  engine.RunFrames(1);
  GameObject* banner = GameObject::Find("HeatResult");
  UILabel* label = banner->GetComponent<UILabel>();
  const float startX = banner->transform.localPosition.x;
  EXPECT_FALSE(label->enabled());

  // Out of range: nothing shows.
  for (int n : {-1, 8}) {
    banner->SendMessage("SetHeatResult", n);
    engine.RunFrames(10);
    EXPECT_FALSE(label->enabled()) << n;
  }

  struct Grade {
    int number;
    const char* text;
  };
  for (const Grade g : {Grade{4, "EXCELLENT"}, Grade{5, "Your heat will start\nwith the next wave!"},
                        Grade{7, "START PRACTICING"}}) {
    SCOPED_TRACE(g.text);
    banner->SendMessage("SetHeatResult", g.number);
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(label->text, g.text);
    EXPECT_FLOAT_EQ(banner->transform.localPosition.x, startX) << "each banner comes in from the right";
    engine.RunFrames(60);  // past the lead (0.5 s) and the slide in (0.5 s)
    EXPECT_NEAR(banner->transform.localPosition.x, 0, 1);
    engine.RunFrames(60);  // sliding out to the left, 2 s in
    EXPECT_LT(banner->transform.localPosition.x, -100);
    EXPECT_TRUE(label->enabled());
    engine.RunFrames(10);  // gone at 2.5 s
    EXPECT_NEAR(banner->transform.localPosition.x, -1000, 1);
    EXPECT_FALSE(label->enabled());
  }
}

}  // namespace
}  // namespace kelpa
