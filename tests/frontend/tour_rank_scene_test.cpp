// The standings screen: which slot it shows, the rows by points with the player marked, the empty
// state, and that looking changes nothing in the running game.

#include "frame/level_load_fade.h"
#include "frontend/surfer_select.h"
#include "frontend/tour_rank.h"
#include "menu_fixture.h"

namespace kelpa::test {
namespace {

using TourRankTest = MenuSceneTest;

TEST_F(TourRankTest, WithoutAReadableTourTheEmptyStateShows) {
  Open("TourRank");
  EXPECT_TRUE(Shown("Empty"));
  EXPECT_FALSE(Shown("Rows"));
  EXPECT_EQ(Text("Empty/Heading"), "NO TOUR IN PROGRESS");

  // Bits 0 and 1 flag two slots as in use, yet neither can be read: slot 0 has no file and slot 1
  // holds a lone brace. The flag alone is not enough, so slotNo ends at -1.
  Stored::SavedSlots.Set(0b011);  // one reserved without files, one damaged
  test::WriteBytes(SlotFile(1), "{");
  Open("TourRank");
  EXPECT_TRUE(Shown("Empty"));
  EXPECT_EQ(GameObject::FindObjectOfType<TourRank>()->slotNo, -1);
}

TEST_F(TourRankTest, ShowsTheOpenSlotElseTheLastSlotInUse) {
  // Only slots 0 and 2 are saved below. With 0 or 2 open that slot is shown; 1 and 3 hold no save,
  // so the highest saved slot, 2, stands in.
  struct Case {
    int open;
    int shown;
  } cases[] = {{0, 0}, {2, 2}, {1, 2}, {3, 2}};
  Open("TourRank");
  SaveTour(0, SurferSelect::kKaito);
  SaveTour(2, SurferSelect::kRuben, 0, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    Global::saveSlotNo = c.open;
    Open("TourRank");
    EXPECT_EQ(GameObject::FindObjectOfType<TourRank>()->slotNo, c.shown);
    // rfind from position 0 tests for a prefix only. The heading counts slots from one, so slotNo
    // 2 reads SLOT 3.
    EXPECT_EQ(Text("Heading").rfind("SLOT " + std::to_string(c.shown + 1) + "  ·  ", 0), 0u)
        << Text("Heading");
  }
  EXPECT_EQ(Text("Heading"), "SLOT 3  ·  Ruben Castelmar  ·  SEASON 5");
}

TEST_F(TourRankTest, RowsRunByPointsWithThePlayerMarkedAndTheGameLeftAsItWas) {
  Open("TourRank");
  // Points by roster index; equal points keep roster order.
  SaveTour(1, SurferSelect::kNils, 0, 0, 0, {4000, 0, 10000, 0, 8000, 0, 0, 0, 8000});
  Global::saveSlotNo = 1;
  // The live roster is made to differ from slot 1 in player, order and spot. If the screen loaded
  // the slot into it or sorted it in place, the last three checks would fail.
  SurfersManager* roster = Roster();
  roster->setPlayer(0);
  std::reverse(roster->data.begin(), roster->data.end());
  const int firstBefore = roster->data.front().index;
  Global::spotNo = Global::SPOT_PORTUGAL;

  Open("TourRank");
  // Index 2 leads with 10,000, indexes 4 and 8 tie at 8,000 in that order, index 0 has 4,000, and
  // index 1 is the first of those without points.
  const char* top[] = {"Kaito Shiomura", "Nils Varrenholt", "Ikaika Moranu", "Dario Quenzel", "Lio Pahunui"};
  for (int row = 1; row <= 5; ++row) {
    const std::string path = "Rows/Row" + std::to_string(row);
    EXPECT_EQ(Text(path + "/Name"), top[row - 1]);
    EXPECT_EQ(Text(path + "/Place"), std::to_string(row));
    EXPECT_EQ(Shown(path + "/Mark"), row == 2) << row;
  }
  EXPECT_EQ(Text("Rows/Row1/Points"), "10,000");
  EXPECT_EQ(Text("Rows/Row2/Country"), "Norvaal");
  EXPECT_TRUE(Shown("Rows/Row16"));
  EXPECT_FALSE(Shown("Empty"));

  EXPECT_EQ(roster->playerIndex, 0);
  EXPECT_EQ(roster->data.front().index, firstBefore);
  EXPECT_EQ(Global::spotNo, Global::SPOT_PORTUGAL);
}

TEST_F(TourRankTest, BackFadesToTheTitleInBlack) {
  Open("TourRank");
  Click("BtnBack");
  EXPECT_TRUE(FadesTo("Title"));
  EXPECT_EQ(LevelLoadFade::FadeColor().r, 0);
  EXPECT_TRUE(audio.IsChannelPlaying(SoundManager::SE_BACK));
}

}  // namespace
}  // namespace kelpa::test
