// The damage gauge and the board stock, and the broken board on screen.

#include "competition/board_damage.h"

#include <gtest/gtest.h>

#include "competition/break_board.h"
#include "frame/global.h"
#include "game_test_env.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"

namespace kelpa::test {
namespace {

// The ride screen's gauge: "DamageGauge" with its bar and the stock label as a child, and the
// broken-board message beside it, shown as the scene holds it.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.UseDataFolder("kelpa_board");  // the stock goes to the prefs
    // Registering only stores the builder. It runs again on each load, so every case of a looped
    // test gets a new gauge, label and message.
    Engine::RegisterScene("GaugeRide", [] {
      // The bar and the label exist before BoardDamage is added, so it can find them whenever it
      // looks them up.
      GameObject* gauge = GameObject::Create("DamageGauge");
      gauge->AddComponent<UIProgressBar>();
      // None of the expected labels is "(scene)", so a matching label proves that the gauge wrote
      // it.
      GameObject::Create("Stock", &gauge->transform)->AddComponent<UILabel>()->text = "(scene)";
      gauge->AddComponent<BoardDamage>();
      GameObject::Create("BrokenBoardMessage");
    });
  }
  // Loads the scene and runs one frame so that the gauge has started. Set the globals before
  // calling this, since the bar and the label take their first values from them. The load is
  // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
  BoardDamage* StartGauge() {
    EXPECT_TRUE(engine.LoadSceneNow("GaugeRide"));
    engine.RunFrame();
    return GameObject::Find("DamageGauge")->GetComponent<BoardDamage>();
  }
  static std::string StockLabel() {
    return GameObject::Find("DamageGauge/Stock")->GetComponent<UILabel>()->text;
  }
  static float Bar() { return GameObject::Find("DamageGauge")->GetComponent<UIProgressBar>()->value; }
  // A hidden message is one that Find does not return, so this tells shown from hidden without
  // holding a pointer across scene loads.
  static bool MessageShown() { return GameObject::Find("BrokenBoardMessage") != nullptr; }

  // Keeps the rule that boardLeft is the sum of the two stocks. A test that wants a stale total
  // has to set the fields itself.
  void SetStock(int freeLeft, int paidLeft) {
    Global::freeLeft = freeLeft;
    Global::paidLeft = paidLeft;
    Global::boardLeft = freeLeft + paidLeft;
  }

  GameTestEnv env;
  // Declared after env, so it is destroyed before it.
  Engine engine;
};

TEST_F(BoardTest, SceneStartShowsStockInTheTourAndDashesElsewhere) {
  struct Case {
    int mode;
    const char* label;
  } cases[] = {{Global::GAMEMODE_TOUR, "02"}, {Global::GAMEMODE_SCORE, "--"}, {Global::GAMEMODE_FREE, "--"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Global::GameMode = c.mode;
    Global::freeLeft = 2;
    Global::paidLeft = 0;
    Global::boardLeft = 7;  // stale: the label recomputes it
    Global::boardDamage = 0.4f;
    StartGauge();
    EXPECT_EQ(StockLabel(), c.label);
    EXPECT_FLOAT_EQ(Bar(), 0.4f);
    EXPECT_FALSE(MessageShown());
    // Only the tour recomputes the total, here 2 + 0 = 2. In the other modes the stale 7 stays, as
    // the label shows dashes and needs no count.
    EXPECT_EQ(Global::boardLeft, c.mode == Global::GAMEMODE_TOUR ? 2 : 7);
  }
}

TEST_F(BoardTest, StockTextIsTheLastTwoDigits) {
  // The text is padded to two digits and cut to the last two, while boardLeft keeps the full sum:
  // 100 + 23 gives 123 but shows "23".
  const std::tuple<int, int, const char*> cases[] = {
      {2, 0, "02"}, {0, 0, "00"}, {9, 3, "12"}, {0, 7, "07"}, {100, 23, "23"}};
  for (const auto& [freeLeft, paidLeft, text] : cases) {
    Global::freeLeft = freeLeft;
    Global::paidLeft = paidLeft;
    EXPECT_EQ(BoardDamage::GetStockString(), text);
    EXPECT_EQ(Global::boardLeft, freeLeft + paidLeft);
  }
}

TEST_F(BoardTest, BoardBelowSeventyPercentNeverBreaksInOneAccident) {
  // Below 0.7 the sum is held at 0.99: 0.6 + 0.5 would be 1.1 but stays short of a break. From
  // exactly 0.7 on there is no cap, so 0.7 + 0.5 breaks the board at 1.2. A board held at 0.99
  // therefore breaks on the next small hit, as 0.99 + 0.02 shows.
  struct Case {
    float before;
    float damage;
    float after;
    bool broken;
  } cases[] = {
      {0.6f, 0.5f, 0.99f, false},  {0.0f, 3.0f, 0.99f, false}, {0.69f, 0.4f, 0.99f, false},
      {0.99f, 0.02f, 1.01f, true}, {0.75f, 0.3f, 1.05f, true}, {0.7f, 0.5f, 1.2f, true},
      {0.2f, 0.3f, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " + " << c.damage);
    SetStock(2, 0);
    Global::boardDamage = c.before;
    BoardDamage* gauge = StartGauge();
    gauge->AddDamage(c.damage);
    EXPECT_FLOAT_EQ(Global::boardDamage, c.after);
    EXPECT_FLOAT_EQ(Bar(), c.after);  // above 1 the value is kept as it is
    EXPECT_EQ(MessageShown(), c.broken);
    EXPECT_EQ(Global::freeLeft, c.broken ? 1 : 2);
  }
}

TEST_F(BoardTest, BreakTakesTheSlotsOwnBoardsFirstThenTheReserve) {
  // With no board left the counts stay at 0 and do not go negative. Free surfing shows the break
  // but uses up neither stock.
  struct Case {
    const char* what;
    int mode;
    int freeLeft, paidLeft;
    int freeAfter, paidAfter;
    const char* label;
  } cases[] = {
      {"own board", Global::GAMEMODE_TOUR, 2, 1, 1, 1, "02"},
      {"reserve board", Global::GAMEMODE_TOUR, 0, 2, 0, 1, "01"},
      {"no board", Global::GAMEMODE_TOUR, 0, 0, 0, 0, "00"},
      {"free surf", Global::GAMEMODE_FREE, 2, 1, 2, 1, "--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reserve case stores "PaidLeft". Without this the key would still be there in the next
    // case, where HasKey must be false.
    Prefs::DeleteAll();
    Global::GameMode = c.mode;
    SetStock(c.freeLeft, c.paidLeft);
    // 0.8 is past the 0.7 limit, so adding 0.5 gives 1.3 and breaks the board in every case.
    Global::boardDamage = 0.8f;
    BoardDamage* gauge = StartGauge();
    gauge->AddDamage(0.5f);
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(Global::freeLeft, c.freeAfter);
    EXPECT_EQ(Global::paidLeft, c.paidAfter);
    EXPECT_EQ(StockLabel(), c.label);
    EXPECT_EQ(Global::boardLeft, c.freeAfter + c.paidAfter);
    // Only a reserve board used up is stored at once.
    EXPECT_EQ(Prefs::HasKey("PaidLeft"), c.paidAfter != c.paidLeft);
    if (c.paidAfter != c.paidLeft) {
      EXPECT_EQ(Prefs::GetInt("PaidLeft"), c.paidAfter);
    }
  }
}

TEST_F(BoardTest, FreshBoardEmptiesTheGaugeAndHidesTheMessage) {
  SetStock(1, 0);
  Global::boardDamage = 0.9f;
  BoardDamage* gauge = StartGauge();
  // 0.9 + 0.2 passes 1 and uses up the only own board, so the later label "01" counts just the
  // reserve board added below.
  gauge->AddDamage(0.2f);
  ASSERT_TRUE(MessageShown());
  gauge->ResetDamage();
  EXPECT_EQ(Global::boardDamage, 0.0f);
  EXPECT_EQ(Bar(), 0.0f);
  EXPECT_TRUE(MessageShown());  // the message stays until the stock changes

  Global::paidLeft = 1;  // a rewarded advert
  // ResetDamage has already emptied the gauge. A new non-zero value shows that SetBoardsNum
  // empties it too.
  Global::boardDamage = 0.3f;
  gauge->SetBoardsNum();
  EXPECT_EQ(Global::boardDamage, 0.0f);
  EXPECT_EQ(StockLabel(), "01");
  EXPECT_FALSE(MessageShown());
}

TEST_F(BoardTest, BrokenBoardShowsTwoDriftingHalvesAndAsksForThePanelOnlyWithNoBoardLeft) {
  // The panel needs both conditions: the tour and a total of 0. One board left, or free surfing
  // with none, returns false.
  struct Case {
    int mode;
    int boardLeft;
    bool panel;
  } cases[] = {
      {Global::GAMEMODE_TOUR, 0, true}, {Global::GAMEMODE_TOUR, 1, false}, {Global::GAMEMODE_FREE, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.boardLeft);
    GameObject* surfer = GameObject::Create("surfer0");
    GameObject* board = GameObject::Create("surfboard", &surfer->transform);
    GameObject* broken = GameObject::Create("brokenboard", &surfer->transform);
    GameObject* front = GameObject::Create("surfboard_front", &broken->transform);
    GameObject* rear = GameObject::Create("surfboard_rear", &broken->transform);
    // Starts hidden with the whole board visible, so the checks below see BreakBoard swap the two.
    broken->SetActive(false);
    surfer->transform.localPosition = Vec3(3, 0, 1);
    front->transform.localPosition = Vec3(0, 0, 0.5f);

    Global::GameMode = c.mode;
    Global::boardLeft = c.boardLeft;
    Global::freeLeft = c.boardLeft;
    // Drops the lines of earlier cases, so the log check can only match what this call writes.
    Log::ClearCaptured();
    // Both arguments are GameObject pointers, so swapping them would still compile: the broken
    // board comes first, then the whole one.
    EXPECT_EQ(BreakBoard(broken, board), c.panel);

    EXPECT_TRUE(broken->ActiveInHierarchy());
    EXPECT_FALSE(board->activeSelf());
    EXPECT_EQ(front->transform.Parent(), nullptr);
    EXPECT_EQ(rear->transform.Parent(), nullptr);
    EXPECT_TRUE(front->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(front->transform.Position().x, 3);  // detached where it was
    // The surfer's z of 1 plus the local 0.5 gives 1.5. A half that kept its local position when
    // detached would be at 0.5.
    EXPECT_FLOAT_EQ(front->transform.Position().z, 1.5f);
    EXPECT_TRUE(Log::Contains("boardDamage=0 boardLeft=" + std::to_string(c.boardLeft) +
                              " freeLeft=" + std::to_string(c.boardLeft)));
    GameObject::Destroy(surfer);
    // The halves no longer have a parent, so destroying the surfer does not take them along and
    // each needs its own call. A frame then runs before the next case creates objects with the
    // same names.
    GameObject::Destroy(front);
    GameObject::Destroy(rear);
    engine.RunFrame();
  }
}

}  // namespace
}  // namespace kelpa::test
