// The services' own screens, as panels over the current screen: what they show once the services
// answer (ranks, names, values, the player's row, the weekly tab, achievements' progress), how
// they stack, that the screen below gets no input while one is open, and how they close (back
// button, Esc).

#include <gmock/gmock.h>

#include "platform/services/achievements_panel.h"
#include "platform/services/game_services_pump.h"
#include "platform/services/leaderboard_panel.h"
#include "platform/services/leaderboards_panel.h"
#include "platform/services/services_panel.h"
#include "platform/services/services_texts.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_modal.h"
#include "player_input.h"
#include "services_fixture.h"
#include "ui_fixture.h"

namespace kelpa {
namespace {

using test::LocalTime;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Scope = GameServices::Scope;

class ServicesPanels : public UIFixture, public test::TestServices, public PlayerInput {
 protected:
  ServicesPanels() { engine.AddSystem(&pump); }
  ~ServicesPanels() override { engine.RemoveSystem(&pump); }

  // Twelve players on Pipeline, "Ann" (signed in) eleventh with 1015, and a screen below.
  void Prepare() {
    Open();
    for (int i = 1; i <= 11; ++i) {
      ASSERT_TRUE(SignIn("P" + std::to_string(i)));
      ASSERT_TRUE(Report("Pipeline", 1000 + i * 10));
    }
    ASSERT_TRUE(SignIn("Ann"));
    ASSERT_TRUE(Report("Pipeline", 1015));
    Install();
    MakeButton("Below", {0, 0}, 1200, 700, 50);  // a whole screen of button, in front in depth
    engine.RunFrame();
  }

  static std::string Text(const std::string& path) {
    GameObject* o = GameObject::Find(path);
    UILabel* l = o ? o->GetComponent<UILabel>() : nullptr;
    return l ? l->text : "(no label at " + path + ")";
  }
  static bool Shown(const std::string& path) { return GameObject::Find(path) != nullptr; }
  // "rank name value" of the visible rows of the leaderboard screen.
  static std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (int i = 1; i <= GameServices::kTopCount; ++i) {
      const std::string row = "Leaderboard/Panel/Rows/Row" + std::to_string(i);
      if (Shown(row))
        out.push_back(Text(row + "/Rank") + " " + Text(row + "/Name") + " " + Text(row + "/Value"));
    }
    return out;
  }

  GameServicesPump pump;
};

TEST_F(ServicesPanels, OneBoardShowsTheTopTenAndPinsThePlayerBelowThem) {
  Prepare();
  S().ShowLeaderboard("Pipeline");
  EXPECT_EQ(Text("Leaderboard/Panel/Title"), "Pipeline");
  EXPECT_THAT(Rows(), IsEmpty()) << "nothing until the services answer";
  EXPECT_EQ(Text("Leaderboard/Panel/Status"), "Loading…");
  engine.RunFrame();
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows.front(), "1 P11 1,110");
  EXPECT_EQ(rows.back(), "10 P2 1,020");
  EXPECT_FALSE(Shown("Leaderboard/Panel/Status"));
  ASSERT_TRUE(Shown("Leaderboard/Panel/PlayerRow"));
  EXPECT_EQ(Text("Leaderboard/Panel/PlayerRow/Rank"), "11");
  EXPECT_EQ(Text("Leaderboard/Panel/PlayerRow/Name"), "Ann");
  const Color gold = GameObject::Find("Leaderboard/Panel/PlayerRow")->GetComponent<UISprite>()->color;
  EXPECT_EQ(gold, panel_style::kPlayerRow);
  // The screen survives scene loads, so it is open over a ride: a name the ride looks up (its surfer
  // object "Player") found in the panel instead took the surfer's figure with it when it closed.
  EXPECT_EQ(GameObject::Find("Player"), nullptr);

  // Into the top ten: her row in the list is the highlighted one, and nothing is pinned.
  GameServices::Instance().ReportScore("Pipeline", 1095);
  engine.RunFrame();
  GameServices::Instance().ShowLeaderboard("Pipeline");  // already open: the same screen
  Tap("Leaderboard/Panel/TabWeekly");
  Tap("Leaderboard/Panel/TabAllTime");
  engine.RunFrame();
  EXPECT_EQ(Rows().at(2), "3 Ann 1,095");
  EXPECT_EQ(GameObject::Find("Leaderboard/Panel/Rows/Row3")->GetComponent<UISprite>()->color,
            panel_style::kPlayerRow);
  EXPECT_NE(GameObject::Find("Leaderboard/Panel/Rows/Row2")->GetComponent<UISprite>()->color,
            panel_style::kPlayerRow);
  EXPECT_FALSE(Shown("Leaderboard/Panel/PlayerRow"));
}

TEST_F(ServicesPanels, TheWeeklyTabShowsThisWeeksScoresOnly) {
  Prepare();
  now = LocalTime(2024, 6, 12);  // the next week: nobody has played yet
  S().ShowLeaderboard("Pipeline");
  engine.RunFrame();
  EXPECT_EQ(Rows().size(), 10u);
  Tap("Leaderboard/Panel/TabWeekly");
  EXPECT_EQ(GameObject::FindObjectOfType<LeaderboardPanel>()->scope(), Scope::Weekly);
  engine.RunFrame();
  EXPECT_THAT(Rows(), IsEmpty());
  EXPECT_EQ(Text("Leaderboard/Panel/Status"), "No scores yet. Be the first!");
  EXPECT_TRUE(Shown("Leaderboard/Panel/TabWeekly/Selected"));
  EXPECT_FALSE(Shown("Leaderboard/Panel/TabAllTime/Selected"));

  GameServices::Instance().ReportScore("Pipeline", 300);
  Tap("Leaderboard/Panel/TabAllTime");
  Tap("Leaderboard/Panel/TabWeekly");  // the all-time answer still on its way is dropped
  engine.RunFrame();
  EXPECT_THAT(Rows(), ElementsAre("1 Ann 300"));
}

TEST_F(ServicesPanels, APanelTakesAllInputAndClosesWithItsBackButtonOrEsc) {
  Prepare();
  S().ShowLeaderboards();
  engine.RunFrame();
  log.clear();
  TapAt(At({-600, -340}));  // a corner of the screen, outside the panel
  Tap("Leaderboards/Panel/Rows/Row1");
  EXPECT_THAT(log, IsEmpty()) << "the screen below heard nothing";
  ASSERT_TRUE(Shown("Leaderboard")) << "a row opens its board over the list";
  EXPECT_EQ(UIModal::Top()->gameObject()->name, "Leaderboard");

  Key(SDLK_ESCAPE);  // closes the board only
  engine.RunFrame();
  EXPECT_FALSE(Shown("Leaderboard"));
  ASSERT_TRUE(Shown("Leaderboards"));
  Tap("Leaderboards/Panel/BtnBack");
  engine.RunFrame();
  EXPECT_FALSE(Shown("Leaderboards"));
  EXPECT_EQ(UIModal::Top(), nullptr);
  TapAt(At({0, 0}));
  EXPECT_THAT(log, ElementsAre("Below+", "Below-", "Below!"));
}

TEST_F(ServicesPanels, TheListShowsEachBoardWithThePlayersBest) {
  Prepare();
  S().ShowLeaderboards();
  engine.RunFrame();
  EXPECT_EQ(Text("Leaderboards/Panel/Title"), "LEADERBOARDS");
  EXPECT_EQ(Text("Leaderboards/Panel/Rows/Row1/Label"), "Pipeline");
  EXPECT_EQ(Text("Leaderboards/Panel/Rows/Row1/Best"), "1,015");
  EXPECT_EQ(Text("Leaderboards/Panel/Rows/Row1/Rank"), "#11");
  EXPECT_EQ(Text("Leaderboards/Panel/Rows/Row2/Label"), "Career Earnings");
  EXPECT_EQ(Text("Leaderboards/Panel/Rows/Row2/Best"), "–");
  EXPECT_FALSE(Shown("Leaderboards/Panel/Rows/Row3"));
  EXPECT_FALSE(Shown("Leaderboards/Panel/Pages")) << "one page";
}

TEST_F(ServicesPanels, AchievementsShowProgressAndTheUnlockedInBothLanguages) {
  Prepare();
  GameServices::Instance().ReportProgress("KaitoWinsPipeline", 75);
  GameServices::Instance().UnlockAchievement("TaviWorldChampion");
  engine.RunFrame();
  LoadServicesTexts();
  Localization::LoadTable("ja", {{"gs_title_TaviWorldChampion", "タヴィ、世界チャンピオン"}});
  for (const char* language : {"en", "ja"}) {
    SCOPED_TRACE(language);
    Localization::SetLanguage(language);
    S().ShowAchievements();
    engine.RunFrame();
    const bool ja = std::string(language) == "ja";
    EXPECT_EQ(Text("Achievements/Panel/Title"), ja ? "実績" : "ACHIEVEMENTS");
    EXPECT_EQ(Text("Achievements/Panel/Summary"), ja ? "1 / 2 達成" : "1 / 2 unlocked");
    EXPECT_EQ(Text("Achievements/Panel/Cards/Card1/Name"), "Kaito Wins Pipeline");
    EXPECT_EQ(Text("Achievements/Panel/Cards/Card1/Percent"), "75%");
    EXPECT_FLOAT_EQ(
        GameObject::Find("Achievements/Panel/Cards/Card1/Fill")->GetComponent<UISprite>()->fillAmount, 0.75f);
    EXPECT_EQ(Text("Achievements/Panel/Cards/Card2/Name"),
              ja ? "タヴィ、世界チャンピオン" : "Tavi World Champion");
    EXPECT_EQ(Text("Achievements/Panel/Cards/Card2/Percent"), ja ? "達成" : "UNLOCKED");
    EXPECT_EQ(GameObject::Find("Achievements/Panel/Cards/Card2/Badge")->GetComponent<UISprite>()->color,
              panel_style::kGold);
    EXPECT_FALSE(Shown("Achievements/Panel/Cards/Card3"));
    Key(SDLK_ESCAPE);
    engine.RunFrame();
    EXPECT_FALSE(Shown("Achievements"));
  }
}

TEST_F(ServicesPanels, NoScreenOpensWithoutASignIn) {
  Prepare();
  S().SignOut();
  S().ShowLeaderboards();
  S().ShowLeaderboard("Pipeline");
  S().ShowAchievements();
  engine.RunFrame();
  EXPECT_EQ(UIModal::Top(), nullptr);
}

}  // namespace
}  // namespace kelpa
