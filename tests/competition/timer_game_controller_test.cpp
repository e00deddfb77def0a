/*
 * Checks how GameController starts the game, using a fake services object that counts the calls it
 * gets. The fixture installs the fake and registers a scene holding just the controller, plus an
 * "Opening" scene to fade to. The tests load the first scene and step frames themselves, so work
 * done at creation can be told from work done on a later frame.
 */
#include <memory>
#include <vector>

#include "competition/game_controller.h"
#include "competition/timer_fixture.h"
#include "frame/level_load_fade.h"
#include "platform/services/null_game_services.h"

namespace kelpa::test {
namespace {

// Records what the start-up asks of the services.
class FakeServices : public NullGameServices {
 public:
  // The counters tell a repeated call from a single one; the flags are true after either.
  int kitInits = 0, inits = 0;
  bool kit = false, initialised = false;

  bool IsKitInitialised() const override { return kit; }
  void InitialiseKit() override {
    ++kitInits;
    kit = true;
  }
  bool IsInitialised() const override { return initialised; }
  void Initialise() override {
    ++inits;
    initialised = true;
  }
};

class StartUp : public HeatTest {
 protected:
  void SetUp() override {
    HeatTest::SetUp();
    auto fake = std::make_unique<FakeServices>();
    // Taken before the move empties the pointer; the tests read the counts through it until
    // TearDown removes the fake.
    services = fake.get();
    GameServices::SetInstance(std::move(fake));
    Engine::RegisterScene("StartUpTest",
                          [] { GameObject::Create("GameController")->AddComponent<GameController>(); });
    Engine::RegisterScene("Opening", [] { GameObject::Create("OpeningMarker"); });
  }
  void TearDown() override {
    GameServices::SetInstance(nullptr);
    HeatTest::TearDown();
  }

  // Runs no frame, so the caller can look at the controller between its creation and its first
  // update.
  GameController* Load() {
    EXPECT_TRUE(engine.LoadSceneNow("StartUpTest"));
    return GameObject::FindObjectOfType<GameController>();
  }

  FakeServices* services = nullptr;
};

TEST_F(StartUp, BringsUpTheKitAtCreationAndTheServicesOnTheFirstFrame) {
  GameController* controller = Load();
  EXPECT_EQ(services->kitInits, 1);
  EXPECT_EQ(services->inits, 0);
  EXPECT_FALSE(controller->init);
  engine.RunFrames(3);
  EXPECT_EQ(services->inits, 1);
  EXPECT_TRUE(controller->init);

  // A second start-up scene in the run finds both up and leaves them alone.
  Load();
  engine.RunFrames(2);
  EXPECT_EQ(services->kitInits, 1);
  EXPECT_EQ(services->inits, 1);
}

TEST_F(StartUp, FinishedSequenceFadesToTheOpening) {
  GameController* controller = Load();
  engine.RunFrames(2);
  EXPECT_EQ(engine.ActiveSceneName(), "StartUpTest");
  controller->OnFinished();
  engine.RunFrame();
  EXPECT_FALSE(controller->finished);
  EXPECT_TRUE(LevelLoadFade::Fading());
  // 54 frames, 55 with the one above, fall short of the fade-out's 60; the next 18 make 73 and
  // pass it.
  RunSeconds(0.9);
  EXPECT_EQ(engine.ActiveSceneName(), "StartUpTest");  // still fading out (1 s)
  RunSeconds(0.3);
  EXPECT_EQ(engine.ActiveSceneName(), "Opening");
  EXPECT_TRUE(LevelLoadFade::Fading());  // fading in (2 s)
  RunSeconds(2.2);
  EXPECT_FALSE(LevelLoadFade::Fading());
}

TEST_F(StartUp, LogsTheFirstTouchOfEachFrame) {
  Load();
  // Lets the first frame pass, so that whatever it logs is cleared before the first case.
  engine.RunFrame();
  struct Case {
    std::vector<int> phases;  // reported during one frame, in order
    const char* line;         // nullptr: no line
  } cases[] = {
      {{GameController::TOUCH_BEGAN}, "押した瞬間"},
      {{GameController::TOUCH_MOVED}, "押しっぱなし"},
      {{GameController::TOUCH_ENDED, GameController::TOUCH_BEGAN}, "離した瞬間"},
      {{}, nullptr},
  };
  for (const Case& c : cases) {
    Log::ClearCaptured();
    for (int p : c.phases) GameController::OnTouch(p);
    engine.RunFrame();
    const auto& lines = Log::Captured();
    if (!c.line) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    // One line even for two touches in a frame: ENDED came first, so the BEGAN after it is
    // dropped.
    ASSERT_EQ(lines.size(), 1u) << c.line;
    EXPECT_EQ(lines[0].text, c.line);
  }
}

}  // namespace
}  // namespace kelpa::test
