/*
 * Checks the tour number that Global derives from spotNo, and the reset that separates one test
 * from the next. Both tests write the static fields directly and then read the result back through
 * Global.
 */
#include "frame/global.h"

#include "frame/frame_fixture.h"

namespace kelpa::test {
namespace {

TEST_F(FrameTest, GetTourNumberFollowsTheSeasonOrder) {
  struct Case {
    int spot;
    int tourNumber;
  };
  // Tour numbers start at 1 and are no fixed offset from the spot: sorted by tour number, the
  // table runs Snapper, Brazil, Teahupoo, JBay, Portugal, Trestles, Pipeline.
  const Case cases[] = {
      {Global::SPOT_SNAPPER, 1},  {Global::SPOT_TEAHUPOO, 3}, {Global::SPOT_JBAY, 4},
      {Global::SPOT_TRESTLES, 6}, {Global::SPOT_PIPELINE, 7}, {Global::SPOT_BRAZIL, 2},
      {Global::SPOT_PORTUGAL, 5},
  };
  for (const Case& c : cases) {
    Global::spotNo = c.spot;
    EXPECT_EQ(Global::GetTourNumber(), c.tourNumber) << "spot " << c.spot;
  }
}

// Every test starts from ResetForTests: a field it leaves out carries one test's changes into the next.
TEST_F(FrameTest, ResetForTestsBringsEveryFieldBackToItsStartingValue) {
  // Each value set here differs from the one expected after the reset, so a field that the reset
  // skips fails its check below. A field added to Global is covered only once it has a line in
  // both blocks.
  Global::GameMode = Global::GAMEMODE_REC;
  Global::roundNo = 3;
  Global::spotNo = Global::SPOT_PORTUGAL;
  Global::boardDamage = 0.5f;
  Global::boardLeft = 7;
  Global::freeLeft = 2;
  Global::paidLeft = 5;
  Global::brokeLastTime = true;
  Global::powerMax = 0.3f;
  Global::firstCall = false;
  Global::years = 4;
  Global::saveSlotNo = 3;
  Global::lowLevel = 1;
  Global::cheatUnlock = true;
  Global::cheatMirror = true;
  Global::cheatNoGameOver = true;
  Global::practice = 2;
  Global::showPractice = 1;
  Global::freerideRepeatNum = 6;
  Global::mirror = true;
  Global::lastScene = "Ocean1";

  Global::ResetForTests();

  EXPECT_EQ(Global::GameMode, Global::GAMEMODE_TOUR);
  EXPECT_EQ(Global::roundNo, 0);
  EXPECT_EQ(Global::spotNo, Global::SPOT_SNAPPER);
  EXPECT_EQ(Global::boardDamage, 0.0f);
  EXPECT_EQ(Global::boardLeft, 0);
  EXPECT_EQ(Global::freeLeft, 0);
  EXPECT_EQ(Global::paidLeft, 0);
  EXPECT_FALSE(Global::brokeLastTime);
  EXPECT_EQ(Global::powerMax, 1.0f);  // a full gauge until a board's damage lowers it
  EXPECT_TRUE(Global::firstCall);
  EXPECT_EQ(Global::years, 0);
  EXPECT_EQ(Global::saveSlotNo, 0);
  EXPECT_EQ(Global::lowLevel, 0);
  EXPECT_FALSE(Global::cheatUnlock);
  EXPECT_FALSE(Global::cheatMirror);
  EXPECT_FALSE(Global::cheatNoGameOver);
  EXPECT_EQ(Global::practice, 0);
  EXPECT_EQ(Global::showPractice, 0);
  EXPECT_EQ(Global::freerideRepeatNum, 0);
  EXPECT_FALSE(Global::mirror);
  EXPECT_EQ(Global::lastScene, "");
}

}  // namespace
}  // namespace kelpa::test
