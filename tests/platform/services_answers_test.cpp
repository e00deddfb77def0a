// Answers of the game services come as callbacks in the next frame the pump runs, never inside the
// call that asked: the SQLite services, the null services and the sign-in listeners alike.

#include <gmock/gmock.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/services/game_services_pump.h"
#include "platform/services/null_game_services.h"
#include "services_fixture.h"

namespace kelpa::test {
namespace {

using ::testing::ElementsAre;

// Reports a score in its first Update and notes the frame each answer arrives in.
class Reporter : public ComponentT<Reporter> {
 public:
  std::vector<std::string>* log = nullptr;
  bool asked = false;
  void Update() override {
    if (asked) return;
    asked = true;
    log->push_back("asked in " + std::to_string(Time::frameCount()));
    std::vector<std::string>* out = log;
    GameServices::Instance().ReportScore("Pipeline", 100, [out](bool ok) {
      out->push_back(std::string(ok ? "saved" : "refused") + " in " + std::to_string(Time::frameCount()));
      // Asking again from inside an answer waits for the frame after.
      GameServices::Instance().LoadScores("Pipeline", GameServices::Scope::AllTime, 1, 10,
                                          [out](const GameServices::Scores& s) {
                                            out->push_back(std::to_string(s.entries.size()) + " scores in " +
                                                           std::to_string(Time::frameCount()));
                                          });
    });
  }
};

class ServicesAnswers : public ServicesFixture {
 protected:
  ServicesAnswers() { engine.AddSystem(&pump); }
  ~ServicesAnswers() override {
    engine.DestroyAll();
    engine.RemoveSystem(&pump);
  }

  SqliteGameServices& Install() {
    Open();
    return TestServices::Install();
  }

  Engine engine;
  GameServicesPump pump;
  std::vector<std::string> log;
};

TEST_F(ServicesAnswers, AnAnswerComesWithTheNextFrameAndAnAnswersRequestWithTheOneAfter) {
  SqliteGameServices& s = Install();
  s.SetProfileName("Ann");
  s.Initialise();
  engine.RunFrame();
  ASSERT_TRUE(s.IsInitialised());
  GameObject::Create("Reporter")->AddComponent<Reporter>()->log = &log;
  engine.RunFrames(4);
  ASSERT_EQ(log.size(), 3u);
  const int64_t asked = std::stoll(log[0].substr(std::string("asked in ").size()));
  EXPECT_THAT(log, ElementsAre("asked in " + std::to_string(asked), "saved in " + std::to_string(asked + 1),
                               "1 scores in " + std::to_string(asked + 2)));
}

TEST_F(ServicesAnswers, SignInListenersHearTheResultAFrameLaterUntilTheyUnsubscribe) {
  SqliteGameServices& s = Install();
  const int title =
      s.SubscribeSignIn([&] { log.push_back("title: signed in"); }, [&] { log.push_back("title: failed"); });
  const int other = s.SubscribeSignIn([&] { log.push_back("other: signed in"); }, {});
  s.SetProfileName("Ann");
  s.Initialise();
  s.Initialise();  // a second start while the first is under way is the same sign-in
  EXPECT_TRUE(log.empty()) << "never inside the call";
  EXPECT_FALSE(s.IsInitialised()) << "signed in only when the answer comes";
  engine.RunFrame();
  EXPECT_THAT(log, ElementsAre("title: signed in", "other: signed in"));
  EXPECT_TRUE(s.IsInitialised());
  EXPECT_EQ(s.PlayerName(), "Ann");

  log.clear();
  s.UnsubscribeSignIn(title);
  s.SignOut();
  s.Initialise();
  engine.RunFrame();
  EXPECT_THAT(log, ElementsAre("other: signed in"));
  s.UnsubscribeSignIn(other);

  // Signed out before the answer came: that sign-in is dropped.
  log.clear();
  s.SignOut();
  s.Initialise();
  s.SignOut();
  engine.RunFrame();
  EXPECT_FALSE(s.IsInitialised());
}

TEST_F(ServicesAnswers, TheNullServicesAnswerNotSignedInAFrameLater) {
  GameServices& null = GameServices::Instance();
  ASSERT_NE(dynamic_cast<NullGameServices*>(&null), nullptr);
  const int listener =
      null.SubscribeSignIn([&] { log.push_back("signed in"); }, [&] { log.push_back("sign-in failed"); });
  null.Initialise();
  null.ReportScore("Pipeline", 1834, [&](bool ok) { log.push_back(ok ? "saved" : "refused"); });
  null.LoadScores("Pipeline", GameServices::Scope::Weekly, 1, 5, [&](const GameServices::Scores& s) {
    log.push_back(s.signedIn || !s.entries.empty() || s.player ? "scores" : "no scores");
  });
  null.LoadAchievements(
      [&](bool ok, const auto&) { log.push_back(ok ? "achievements" : "no achievements"); });
  EXPECT_TRUE(log.empty());
  engine.RunFrame();
  EXPECT_THAT(log, ElementsAre("sign-in failed", "refused", "no scores", "no achievements"));
  EXPECT_FALSE(null.IsInitialised());
  null.UnsubscribeSignIn(listener);
}

}  // namespace
}  // namespace kelpa::test
