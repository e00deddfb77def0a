// The score attack's ranking on the local game services: what each label shows before and after
// the services answer, by the scores already on the spot's leaderboard (whose, how high, which
// week) and the local best.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "competition/score_manager.h"
#include "content/game_scenes.h"
#include "frame/global.h"
#include "game_content_for_tests.h"
#include "platform/core/game_object.h"
#include "platform/services/sqlite_game_services.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "sound/sound_fixture.h"

namespace kelpa {
namespace {

using TimePoint = std::chrono::system_clock::time_point;

// Gives noon local time, far from both ends of the day. The tm fields count years from 1900 and
// months from 0, so 2024, 6, 5 is stored as 124, 5, 5.
TimePoint LocalNoon(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  // A negative value leaves it to mktime to work out whether summer time applies on that date.
  t.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

// The two dates are only six days apart but lie in different calendar weeks, whether weeks begin
// on Sunday or Monday. A weekly list covering the last seven days would still include the earlier
// one and fail.
const TimePoint kThisWeek = LocalNoon(2024, 6, 5);  // a Wednesday
const TimePoint kLastWeek = LocalNoon(2024, 5, 30);

// One score to be reported before the test's own, under the given name and with the services'
// clock set to its time.
struct Earlier {
  std::string who;
  int value;
  TimePoint when;
};

// The three texts are what the labels hold once the services have answered; delight says whether
// the cheer is heard once or not at all.
struct Case {
  const char* name;
  std::vector<Earlier> board;  // on the Snapper Rocks leaderboard before this score attack
  int total;
  int localBest;  // the local five best hold it besides the total
  const char* pb;
  const char* wr;
  const char* weekly;
  bool delight;
};

// Call OpenServices first for a signed-in player, then EndScoreAttack, then load the ranking
// scene, which reads both.
class ScoreRankTest : public test::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    env.UseDataFolder("kelpa_score_rank");
    std::string error;
    ASSERT_TRUE(RegisterGameScenes(test::SharedGameContent(), &error)) << error;
    GameObject::DontDestroyOnLoad(MakeManager()->gameObject());
    // This spot belongs to the "SnapperRocks" leaderboard that OpenServices fills.
    Global::spotNo = Global::SPOT_SNAPPER;
    Global::GameMode = Global::GAMEMODE_SCORE;
  }
  void TearDown() override {
    SoundTest::TearDown();
    GameServices::SetInstance(nullptr);
  }

  // Fresh services on a file of their own, signed in as the player after the earlier scores.
  void OpenServices(const std::vector<Earlier>& board) {
    // The earlier scores are reported through the service itself, each by its own surfer, and the
    // player is signed in last because the ranking is asked for whoever is signed in then.
    SqliteGameServices::Config config;
    // A new number for each call gives each case an empty database, so no score carries over to
    // the next.
    config.path = env.DataFolderPath() + "/services" + std::to_string(++opened_) + ".db";
    // The clock reads now_ whenever it is asked, so changing the member dates the next report. It
    // captures the fixture, and TearDown drops the services while the fixture still exists.
    config.now = [this] { return now_; };
    auto services = std::make_unique<SqliteGameServices>(config);
    services->RegisterLeaderboards({"SnapperRocks"});
    for (const Earlier& e : board) {
      SignIn(*services, e.who);
      now_ = e.when;
      services->ReportScore("SnapperRocks", e.value);
    }
    // Back to the present week, or the last earlier score would decide which week counts as the
    // current one.
    now_ = kThisWeek;
    SignIn(*services, "Player");
    GameServices::SetInstance(std::move(services));
  }
  // Signs the former surfer out before changing the name. The answer to Initialise is delivered at
  // once, so the caller has a signed-in service without running a frame.
  static void SignIn(GameServices& services, const std::string& name) {
    services.SignOut();
    services.SetProfileName(name);
    services.Initialise();
    services.DeliverAnswers();
    ASSERT_TRUE(services.IsInitialised());
  }

  // The score board as the score attack leaves it: the total, entered into the local five best.
  void EndScoreAttack(int total, int localBest) {
    GameObject* obj = GameObject::Create("ScoreManager");
    obj->tag = "ScoreManager";
    GameObject::DontDestroyOnLoad(obj);
    auto* score = obj->AddComponent<ScoreManager>();
    // Starts from an empty list of best scores, so only the entries made here count.
    score->hiscores = {};
    // Zero stands for no earlier local best and is not entered.
    if (localBest > 0) score->SetNewScore(localBest);
    score->playerScoreTotal = total;
    score->SetNewScore(total);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Answers come before the frame, so that the frame can already show them.
      GameServices::Instance().DeliverAnswers();
      engine.RunFrame();
    }
  }
  // A missing label gives a text naming its path instead of a crash, so the failed comparison says
  // which one was absent.
  static std::string Text(const std::string& path) {
    GameObject* obj = GameObject::Find("UI Root/" + path);
    UILabel* label = obj ? obj->GetComponent<UILabel>() : nullptr;
    return label ? label->text : "<no label " + path + ">";
  }

  TimePoint now_ = kThisWeek;
  int opened_ = 0;
};

TEST_F(ScoreRankTest, TheLabelsShowTheTotalThenTheServicesBests) {
  const Case cases[] = {
      {"a first score anywhere", {}, 500, 0, "500 pts.", "500 pts.", "500 pts.", true},
      {"another surfer's higher score of last week stays out of the week",
       {{"Bob", 900, kLastWeek}},
       400,
       0,
       "400 pts.",
       "900 pts.",
       "400 pts.",
       true},
      {"the player's own best of last week is still the personal best",
       {{"Player", 900, kLastWeek}, {"Bob", 450, kThisWeek}},
       400,
       0,
       "900 pts.",
       "900 pts.",
       "450 pts.",
       false},
      {"a local best the services never heard of (played offline) wins",
       {},
       300,
       800,
       "800 pts.",
       "300 pts.",
       "300 pts.",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenServices(c.board);
    EndScoreAttack(c.total, c.localBest);
    // The count of cheers goes on from case to case, so only the difference to this value belongs
    // to the present one.
    const int cheers = Count("se_delight");
    ASSERT_TRUE(engine.LoadSceneNow("ScoreRank2"));
    // Runs the engine directly and not through Frames, which would deliver the answers: the labels
    // are to be seen while the services are still silent.
    engine.RunFrame();
    EXPECT_EQ(Text("LastScore"), "You made a score of " + std::to_string(c.total) + " pts.");
    EXPECT_EQ(Text("Location"), "Snapper Rocks, GoldCoast, Queensland, Australia");
    EXPECT_EQ(Text("PB/Label"), std::to_string(c.total) + " pts.") << "the local value until the answer";
    EXPECT_EQ(Text("WR/Label"), "-");

    Frames(2);
    EXPECT_EQ(Text("PB/Label"), c.pb);
    EXPECT_EQ(Text("WR/Label"), c.wr);
    EXPECT_EQ(Text("WEEKLY/Label"), c.weekly);
    // The cheer is measured against the player's best on the services: 300 brings it although the
    // local best is 800, while 400 does not when the board holds the player's 900.
    EXPECT_EQ(Count("se_delight") - cheers, c.delight ? 1 : 0);
    // The score board survives scene loads, so it has to be removed by hand, with a frame to
    // finish, before the next case creates its own.
    GameObject::Destroy(GameObject::Find("ScoreManager"));
    Frames(1);
  }
}

// OpenServices is not called, so nobody is signed in. The personal best then stays at the total of
// 350; the local best of 600 is not put in its place.
TEST_F(ScoreRankTest, NotSignedInTheLabelsKeepTheLocalValues) {
  EndScoreAttack(350, 600);
  ASSERT_TRUE(engine.LoadSceneNow("ScoreRank2"));
  Frames(3);
  EXPECT_EQ(Text("PB/Label"), "350 pts.");
  EXPECT_EQ(Text("WR/Label"), "-");
  EXPECT_EQ(Text("WEEKLY/Label"), "-");
}

// Since the score board survives scene loads, going to another scene does not remove it; the way
// out has to destroy it.
TEST_F(ScoreRankTest, LeavingForTheTitleTakesTheScoreBoardAway) {
  OpenServices({});
  EndScoreAttack(200, 0);
  ASSERT_TRUE(engine.LoadSceneNow("ScoreRank2"));
  Frames(2);
  auto* back = GameObject::Find("UI Root/BtnBack")->GetComponent<UIButton>();
  back->Click();
  Frames(2);
  // Checked soon after the press, without waiting for the title to come up.
  EXPECT_FALSE(GameObject::FindObjectOfType<ScoreManager>());
  EXPECT_TRUE(engine.RunUntil([&] { return engine.ActiveSceneName() == "Title"; }, 120));
}

}  // namespace
}  // namespace kelpa
