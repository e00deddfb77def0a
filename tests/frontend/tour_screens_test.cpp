// The tour's screens between heats and after a stop, on the real scenes: what the result gives and
// where it leads, the ranking moving the slot on (a new season, a world title), the world map's
// message, practice rides and rating prompt, the match-ups' rows and the round's power ceiling.

#include <nlohmann/json.hpp>

#include "competition/surfers_manager.h"
#include "content/content_path.h"
#include "content/scenes/heat_screens_scene.h"
#include "content/scenes/tour_result_scene.h"
#include "frontend/match_ups.h"
#include "frontend/menu_fixture.h"
#include "frontend/rate.h"
#include "frontend/surfer_rank_controller.h"
#include "frontend/world_map.h"
#include "platform/services/alert_dialog.h"
#include "platform/services/links.h"
#include "platform/storage/file_io.h"
#include "platform/ui/tween_scale.h"

namespace kelpa::test {
namespace {

constexpr int kKaito = 2;  // a playable surfer: the achievement tables' row 0

// Puts every test at the same start: tour mode, the heat and result scenes registered beside the
// menu's, and slot 0 saved with Kaito at the first stop. A test then sets the Global fields or the
// roster to the situation it needs and opens the scene directly, without riding a heat.
class TourScreensTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    RegisterHeatScreenScenes(SharedGameContent());
    RegisterTourResultScenes(SharedGameContent());
    Global::GameMode = Global::GAMEMODE_TOUR;
    Open("WorldMap");  // the roster manager
    SaveTour(0, kKaito);
  }
  // These settings are static and outlive the fixture. The opener matters most: RatingAnswers
  // installs one that refers to a local vector, which is gone once that test returns.
  void TearDown() override {
    Global::cheatNoGameOver = false;
    Links::SetOpener({});
    Links::Clear();
    MenuSceneTest::TearDown();
  }

  // Reads the file anew on each call, so a check sees what reached the disk and not what Global
  // holds. A missing file gives an empty object; damaged text makes parse throw.
  nlohmann::json SavedSlot() const { return nlohmann::json::parse(ReadBytes(SlotFile(0)).value_or("{}")); }
};

TEST_F(TourScreensTest, ResultShowsThePlaceAndGoesOnOrEndsTheGame) {
  // The round is the one the player went out in, and 4 means the final was won. Going out in round
  // 0 ends the game unless last season's rank was 1 to 4 and a board is left; a lastRank of 0
  // stands for no earlier season. Reaching round 1 or later earns a board, and winning earns two,
  // so the winner's 1 becomes 3.
  struct Case {
    const char* what;
    int round, lastRank, freeLeft, paidLeft;
    bool cheat;
    const char* place;
    const char* boards;
    int boardsAfter;
    const char* next;
  } cases[] = {
      {"out in the round of 16 of a first season", 0, 0, 2, 0, false, "9th", "NONE", 2, "GameOver"},
      {"out in the round of 16 after a top-four season", 0, 4, 1, 0, false, "9th", "NONE", 1, "SurferRank"},
      {"top four last season, but no board left", 0, 2, 0, 0, false, "9th", "NONE", 0, "GameOver"},
      {"a wildcard's round of 16", 0, 5, 2, 3, false, "9th", "NONE", 5, "GameOver"},
      {"no board, out in the quarter finals", 1, 0, 0, 0, false, "5th", "1 surfboard", 1, "SurferRank"},
      {"no board, lost the final", 3, 0, 0, 0, false, "2nd", "1 surfboard", 1, "SurferRank"},
      {"won the final", 4, 0, 1, 0, false, "1st", "2 surfboards", 3, "SurferRank"},
      {"no game over: an empty stock gets a board", 0, 0, 0, 0, true, "9th", "1 surfboard", 1, "SurferRank"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops what earlier cases logged, so that none of it can answer for this one.
    Log::ClearCaptured();
    Global::spotNo = Global::SPOT_SNAPPER;
    Global::roundNo = c.round;
    Global::freeLeft = c.freeLeft;
    Global::paidLeft = c.paidLeft;
    Global::cheatNoGameOver = c.cheat;
    Roster()->playData.lastRank = c.lastRank;
    Open("Result");
    EXPECT_EQ(Text("Rank"), c.place);
    EXPECT_EQ(Text("Boards"), c.boards);
    // The two stocks are compared as a sum, so the test does not fix which of them receives the
    // prize boards.
    EXPECT_EQ(Global::freeLeft + Global::paidLeft, c.boardsAfter);
    EXPECT_EQ(Shown("Winning"), c.round == 4);
    Click("Screen");
    EXPECT_TRUE(FadesTo(c.next));
    // Lets the fade finish before the next case opens the result again; otherwise two scene
    // changes would overlap.
    SettleFade();
  }
}

TEST_F(TourScreensTest, ResultGroupsThePrizeAndUnlocksASpotOnce) {
  Global::spotNo = Global::SPOT_TEAHUPOO;
  // Round 4 marks the final as won, and it stays set for all three openings below, so each of them
  // counts as a win.
  Global::roundNo = 4;
  Open("Result");
  EXPECT_EQ(Text("TournamentName"), "KELPA #3 \"TIDEWAY TAHITI PRO\"");
  EXPECT_EQ(Text("Points"), "10,000");
  EXPECT_EQ(Text("Earnings"), "MAKO$ 20,000");
  EXPECT_EQ(Text("WinMessages/Unlocked"), "TEAHUPOO IS UNLOCKED");
  EXPECT_EQ(Stored::TeahupooWon.Get(), 1);
  // One bit per spot: bit 0 was already set and the win adds bit 1. The later win in Brazil, spot
  // 5, adds bit 5, which makes 0b100011.
  EXPECT_EQ(Stored::AreaEnabled.Get(), 0b11);

  Open("Result");  // a second win there
  EXPECT_FALSE(Shown("WinMessages"));

  // Outside spots 1 to 4 a win opens the spot without a message.
  Global::spotNo = Global::SPOT_BRAZIL;
  Open("Result");
  EXPECT_FALSE(Shown("WinMessages"));
  EXPECT_EQ(Stored::AreaEnabled.Get(), 0b100011);
  // Nothing of the slot is written on this screen.
  EXPECT_EQ(SavedSlot()["spot"], 0);
}

TEST_F(TourScreensTest, RankingMovesTheSlotToTheNextStopAndSavesIt) {
  // The season's order of stops, which is not the order of the spot numbers. The loop checks the
  // six links between neighbours; the last stop has no successor and gives -1.
  const int order[] = {0, 5, 1, 2, 6, 3, 4};
  for (int i = 0; i + 1 < 7; ++i) EXPECT_EQ(SurferRankController::NextSpot(order[i]), order[i + 1]);
  EXPECT_EQ(SurferRankController::NextSpot(Global::SPOT_PIPELINE), -1);

  Global::spotNo = Global::SPOT_SNAPPER;
  Global::roundNo = 0;
  // Each win raises roundNo by one and the loss leaves it at 2. That 2 then picks the prize money
  // and the points checked further down.
  Roster()->AdvanceTournament(true);
  Roster()->AdvanceTournament(true);
  Roster()->AdvanceTournament(false);  // out in the semi finals: the stop's points credited
  ASSERT_EQ(Global::roundNo, 2);
  Open("SurferRank");
  EXPECT_FALSE(Shown("Fireworks"));
  EXPECT_FALSE(Shown("WorldChamp"));
  Click("Screen");
  EXPECT_TRUE(FadesTo("WorldMap"));
  const nlohmann::json slot = SavedSlot();
  EXPECT_EQ(slot["spot"], Global::SPOT_BRAZIL);
  EXPECT_EQ(slot["round"], 0);
  EXPECT_EQ(slot["careerEarnings"], SurfersManager::award[0][2]);
  // The roster saved with it holds the stop's points.
  SurfersManager::Instance()->LoadPlayData();
  EXPECT_EQ(Roster()->playerData()->points, SurfersManager::roundPoint[2]);
}

TEST_F(TourScreensTest, PipelineEndsTheSeasonWithOrWithoutTheWorldTitle) {
  for (const bool champion : {false, true}) {
    SCOPED_TRACE(champion ? "first in the ranking" : "second in the ranking");
    Log::ClearCaptured();
    SaveTour(0, kKaito, Global::SPOT_PIPELINE);
    Stored::WorldChamp.Set(0);
    // One rival gets 50,000 and everyone else 1,000. The player's own points must be set after
    // this loop, or it would overwrite them: 60,000 then puts him first, 40,000 second.
    for (Surfers& s : Roster()->data) s.points = s.index == 5 ? 50000 : 1000;
    Roster()->playerData()->points = champion ? 60000 : 40000;
    Roster()->playerData()->earnings = 30000;
    Open("SurferRank");
    EXPECT_EQ(Roster()->playData.lastRank, champion ? 1 : 2);
    EXPECT_EQ(Shown("Fireworks"), champion);
    EXPECT_EQ(Stored::WorldChamp.Get(), champion ? 1 : 0);
    EXPECT_EQ(Text(champion ? "SurferRank1/Points" : "SurferRank2/Points"), champion ? "60,000" : "40,000");
    Click("Screen");
    EXPECT_TRUE(FadesTo(champion ? "Ending" : "WorldMap"));
    // Saved for the first stop of the next season, the standings cleared.
    const nlohmann::json slot = SavedSlot();
    EXPECT_EQ(slot["spot"], 0);
    EXPECT_EQ(slot["year"], 1);
    EXPECT_EQ(slot["lastRank"], champion ? 1 : 2);
    EXPECT_EQ(slot["lastYearEarnings"], 30000);
    EXPECT_EQ(Stored::NotRookie.Get(), 1);
    // The roster in memory must be cleared as well as the saved one, since the next season goes on
    // with it.
    for (const Surfers& s : Roster()->data) EXPECT_EQ(s.points, 0);
    SettleFade();
  }
  // The ending's show leads to the opening.
  ASSERT_TRUE(engine.LoadSceneNow("Ending"));
  Click("Screen");
  EXPECT_TRUE(engine.RunUntil([] { return Log::Contains("now=Opening past=Ending"); }, 60 * 6));
}

TEST_F(TourScreensTest, AFailedSaveTellsThePlayerAndKeepsThePreviousSave) {
  Global::spotNo = Global::SPOT_SNAPPER;
  Global::roundNo = 0;
  Roster()->AdvanceTournament(false);
  const std::string before = ReadBytes(SlotFile(0)).value_or("");
  // A directory where the slot file's temporary copy goes: the write fails.
  std::filesystem::create_directory(SlotFile(0) + ".tmp");
  Open("SurferRank");
  Click("Screen");
  engine.RunFrames(2);
  GameObject* alert = GameObject::Find(AlertDialog::kObjectName);
  // An assertion that stops the test, because the pointer is used further down to answer the
  // dialog.
  ASSERT_NE(alert, nullptr) << "the player is told";
  EXPECT_EQ(ReadBytes(SlotFile(0)).value_or(""), before);
  Click("Screen");  // a second tap does not move the slot on again
  // The first tap already moved the spot in memory from Snapper to Brazil although the save
  // failed. Had the second tap counted, the next stop in the order, spot 1, would stand here.
  EXPECT_EQ(Global::spotNo, Global::SPOT_BRAZIL);
  // The scene change waits for this answer, so the player cannot miss the failure.
  alert->GetComponent<AlertDialog>()->Choose(0);
  EXPECT_TRUE(FadesTo("WorldMap"));
  std::filesystem::remove(SlotFile(0) + ".tmp");
}

TEST_F(TourScreensTest, WorldMapMessagePracticeAndRatingPrompt) {
  EXPECT_STREQ(WorldMap::MessageKey(1), "Champion");
  EXPECT_STREQ(WorldMap::MessageKey(3), "GoodResult");
  EXPECT_STREQ(WorldMap::MessageKey(4), "GoodResult");
  EXPECT_STREQ(WorldMap::MessageKey(5), "Wildcard");

  // In the first season, year 0, two of the stops give two practice rides and the other two bring
  // the rating prompt. The champion's message needs the first stop of a later season: lastRank is
  // 1 in every case, yet only Snapper in year 1 shows it.
  struct Case {
    int spot, year, practice;
    bool message, prompt;
  } cases[] = {
      {Global::SPOT_SNAPPER, 0, 2, false, false}, {Global::SPOT_TEAHUPOO, 0, 2, false, false},
      {Global::SPOT_BRAZIL, 0, 0, false, true},   {Global::SPOT_JBAY, 0, 0, false, true},
      {Global::SPOT_SNAPPER, 1, 0, true, false},  {Global::SPOT_TEAHUPOO, 1, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("spot " + std::to_string(c.spot) + " year " + std::to_string(c.year));
    Log::ClearCaptured();
    Global::spotNo = c.spot;
    Global::years = c.year;
    Global::roundNo = 0;
    Roster()->playData.lastRank = 1;
    // Set to 1 beforehand, so the 0 read after opening shows that the map itself clears it for the
    // new stop.
    Stored::FreeBoardUsed.Set(1);
    Open("WorldMap");
    EXPECT_EQ(Stored::FreeBoardUsed.Get(), 0);
    EXPECT_EQ(Shown("Message"), c.message);
    if (c.message) EXPECT_EQ(Text("Message/Label"), Localization::Get("Champion"));
    GameObject* alert = GameObject::Find(AlertDialog::kObjectName);
    EXPECT_EQ(alert != nullptr, c.prompt);
    // Put off and not refused, so the J-Bay case that follows Brazil can still ask.
    if (alert) alert->GetComponent<AlertDialog>()->Choose(0);  // not now
    engine.RunFrames(2);
    Click("BtnGo");
    EXPECT_EQ(Global::practice, c.practice);
    EXPECT_TRUE(FadesTo("Round"));
    SettleFade();
  }
  // Answered once, never asked again.
  Stored::RateThisApp.Set(1);
  Global::spotNo = Global::SPOT_JBAY;
  Open("WorldMap");
  EXPECT_EQ(GameObject::Find(AlertDialog::kObjectName), nullptr);
}

TEST_F(TourScreensTest, RatingAnswers) {
  ASSERT_TRUE(Links::Load(ContentPath("data/links.json")));
  std::vector<std::string> opened;
  // Stands in for the system's browser: it notes the address and reports success, so nothing is
  // really opened.
  Links::SetOpener([&](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  // Refusing and rating settle the matter and store 1. Postponing and giving feedback leave 0, so
  // the question may come again.
  struct Case {
    int action;
    int stored;
    const char* link;  // the settings file's entry opened, if any
  } cases[] = {{Rate::Refuse, 1, ""},
               {Rate::Postpone, 0, ""},
               {Rate::Feedback, 0, "support"},
               {Rate::RateNow, 1, "rate"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    Stored::RateThisApp.Set(0);
    opened.clear();
    Rate::RatingCallback(c.action);
    EXPECT_EQ(Stored::RateThisApp.Get(), c.stored);
    if (*c.link) {
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0], Links::Address(c.link));
    } else {
      EXPECT_TRUE(opened.empty());
    }
  }
  EXPECT_EQ(Rate::ContentFor("ja").title, "KELPA Pro Surfを評価");
  EXPECT_EQ(Rate::ContentFor("en").message, "How would you rate KELPA Pro Surf?");
}

TEST_F(TourScreensTest, MatchUpsShowTheRoundsHeatsAndPulseThePlayer) {
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    // The player through to this round of a fresh draw.
    Global::roundNo = 0;
    Roster()->InitTournament();
    for (int r = 0; r < round; ++r) Roster()->AdvanceTournament(true);
    ASSERT_EQ(Global::roundNo, round);
    Open("MatchUps");
    const int n = MatchUps::HeatCount(round);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(Shown("Heats/Heat" + std::to_string(i)), i <= n);
    EXPECT_EQ(Text("RoundMatchUps"), Global::roundName[static_cast<size_t>(round)] + " MATCH-UPS");
    int pulsing = 0;
    for (int i = 1; i <= n; ++i) {
      for (const char* side : {"Surfer1", "Surfer2"}) {
        GameObject* label = Find("Heats/Heat" + std::to_string(i) + "/" + side);
        ASSERT_NE(label, nullptr);
        // A label may carry a tween that is switched off, so only enabled ones count. The name
        // check and the total of 1 together prove that the player's label pulses and no other
        // does.
        if (auto* tween = label->GetComponent<TweenScale>(); tween && tween->enabled()) {
          ++pulsing;
          EXPECT_EQ(Text("Heats/Heat" + std::to_string(i) + "/" + side), Roster()->playerData()->nameText());
        }
      }
    }
    EXPECT_EQ(pulsing, 1);
  }
}

TEST_F(TourScreensTest, AfterAGameOverTheSlotResumesAtTheStartOfThatStop) {
  // Every surfer is saved with 500 points, so any points credited for the lost stop would stand
  // out after the reload.
  SaveTour(0, kKaito, Global::SPOT_BRAZIL, 0, 1000, std::vector<int>(16, 500));
  const std::string saved = ReadBytes(SlotFile(0)).value_or("");
  Global::roundNo = 0;
  Roster()->AdvanceTournament(false);  // out in the round of 16 of the first season
  Open("Result");
  Click("Screen");
  EXPECT_TRUE(FadesTo("GameOver"));
  SettleFade();
  EXPECT_EQ(ReadBytes(SlotFile(0)).value_or(""), saved) << "nothing of the lost stop is saved";
  // Loading is what a resumed game does: it puts spot, round and points back to the start of the
  // stop, over the values the lost heat left in memory.
  ASSERT_TRUE(Roster()->LoadPlayData());
  EXPECT_EQ(Global::spotNo, Global::SPOT_BRAZIL);
  EXPECT_EQ(Global::roundNo, 0);
  for (const Surfers& s : Roster()->data) EXPECT_EQ(s.points, 500) << "the lost stop's points are not kept";
}

TEST_F(TourScreensTest, GameOverLeadsToTheOpeningOnceATapIsTaken) {
  Open("GameOver");
  Click("Screen");
  EXPECT_TRUE(FadesTo("Opening"));
  // Cleared after the first tap's fade was seen, so a line found below could only stem from the
  // frames after the second tap.
  Log::ClearCaptured();
  Click("Screen");  // during the fade: nothing more
  engine.RunFrames(10);
  EXPECT_FALSE(Log::Contains("now=Opening past="));
}

TEST_F(TourScreensTest, RoundRaisesThePowerCeilingByHalfUpToOne) {
  // Half as much again: 0.5 becomes 0.75, while 0.8 would reach 1.2 and is held at 1. Each opening
  // of the scene raises the value, so it is set anew before each one.
  const std::pair<float, float> cases[] = {{0.5f, 0.75f}, {0.8f, 1.0f}, {1.0f, 1.0f}};
  for (const auto& [before, after] : cases) {
    Global::powerMax = before;
    Open("Round");
    EXPECT_FLOAT_EQ(Global::powerMax, after);
  }
  EXPECT_EQ(Text("roundframe/round"), "ROUND OF 16 ");
  EXPECT_EQ(Text("infobg/Label"),
            "KELPA #1 \"MAKO CHALLENGE GOLD COAST\"  --  Snapper Rocks, GoldCoast, Queensland, Australia");
}

}  // namespace
}  // namespace kelpa::test
