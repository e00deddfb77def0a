// The save-slot screen: first visit, the reserve-board notice, opening, reserving and erasing slots,
// and slots whose files are missing or damaged.

#include <filesystem>

#include "frame/level_load_fade.h"
#include "frontend/save_select.h"
#include "frontend/surfer_select.h"
#include "menu_fixture.h"

namespace kelpa::test {
namespace {

namespace fs = std::filesystem;

// Slots count from 1 in the scene's object names, but from 0 in Global::saveSlotNo, the file names
// and the bits of SavedSlots: "Slot2" is number 1, bit 0b10.
class SaveSlotsTest : public MenuSceneTest {
 protected:
  static SaveSelect* Screen() { return GameObject::FindObjectOfType<SaveSelect>(); }
  // A card has to show exactly the face asked for. The other two are checked as hidden, so
  // overlapping faces fail as well.
  static void ExpectFace(int n, const char* face) {
    const std::string card = "Slot" + std::to_string(n);
    for (const char* f : {"New", "Damaged", "Tour"}) {
      EXPECT_EQ(Shown(card + "/" + f), std::string(f) == face) << card << "/" << f;
    }
  }
};

// Four names are stored although the scene shows three cards; the fourth slot exists only in the
// data.
TEST_F(SaveSlotsTest, FirstVisitStoresTheDefaultNamesAndOffersANewTourInEveryShownSlot) {
  Open("SaveSlots");
  EXPECT_EQ(Stored::SlotNames.Get(), (std::vector<std::string>{"SLOT 1", "SLOT 2", "SLOT 3", "SLOT 4"}));
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(Text("Slot" + std::to_string(n) + "/Label"), "SLOT " + std::to_string(n));
    ExpectFace(n, "New");
    EXPECT_FALSE(Shown("Slot" + std::to_string(n) + "/del"));
  }
  EXPECT_FALSE(Shown("Slot4"));
  EXPECT_EQ(Text("Erase/Label"), "DELETE");
  EXPECT_FALSE(Shown("EraseHint"));
}

TEST_F(SaveSlotsTest, ThePaidBoardNoticeSaysHowManyInTheInterfaceLanguage) {
  struct Case {
    int paid;
    const char* language;
    const char* english;   // "PaidBoards", null: hidden
    const char* japanese;  // "PaidBoardsJP", null: hidden
  } cases[] = {
      {0, "en", nullptr, nullptr},
      {0, "ja", nullptr, nullptr},
      {1, "en", "YOU HAVE A PAID SURFBOARD", nullptr},
      {1, "ja", nullptr, "購入したボードは残り1本です"},
      {3, "en", "YOU HAVE 3 PAID SURFBOARDS", nullptr},
      {3, "ja", nullptr, "購入したボードは残り3本です"},
  };
  // The count and the language are set before the scene opens, since the screen takes both from
  // there. One board has its own English wording without a number, while the Japanese text gives
  // the number even for one.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.paid) + " " + c.language);
    Stored::PaidLeft.Set(c.paid);
    Localization::SetLanguage(c.language);
    Open("SaveSlots");
    EXPECT_EQ(Global::paidLeft, c.paid);
    EXPECT_EQ(Shown("PaidBoards"), c.english != nullptr);
    EXPECT_EQ(Shown("PaidBoardsJP"), c.japanese != nullptr);
    // The text is compared only for a label that should be visible; the checks above cover the
    // hidden one.
    if (c.english) {
      EXPECT_EQ(Text("PaidBoards"), c.english);
    }
    if (c.japanese) {
      EXPECT_EQ(Text("PaidBoardsJP"), c.japanese);
    }
  }
}

// The stored 4 is 0b100, so only the third slot is taken. Pressing the second adds 0b010, which
// gives 6 and leaves the third as it was.
TEST_F(SaveSlotsTest, AnEmptySlotIsReservedAndOpensTheSurferScreen) {
  Stored::SavedSlots.Set(4);
  Open("SaveSlots");
  Click("Slot2");
  EXPECT_EQ(Global::saveSlotNo, 1);
  EXPECT_TRUE(FadesTo("SurferSelect"));
  EXPECT_EQ(LevelLoadFade::FadeColor().r, 1);  // white
  // Reloading first makes the check read what was really stored when the slot was reserved.
  ReloadPrefs();
  EXPECT_EQ(Stored::SavedSlots.Get(), 6);
}

// The same button enters and leaves the mode, so its caption and its sound are checked after each
// press.
TEST_F(SaveSlotsTest, EraseModeBlocksTheSlotsAndTheSecondPressLeavesItWithTheBackSound) {
  Open("SaveSlots");
  Click("Erase");
  EXPECT_TRUE(Screen()->eraseMode);
  EXPECT_EQ(Text("Erase/Label"), "CANCEL");
  EXPECT_TRUE(Shown("Slot1/del") && Shown("Slot3/del") && Shown("EraseHint"));
  EXPECT_TRUE(audio.IsChannelPlaying(SoundManager::SE_SELECT));

  // In erase mode a press on the card itself does nothing: no fade starts, and no bit is set in
  // savedSlots. Only the "del" button erases.
  Click("Slot1");
  engine.RunFrames(2);
  EXPECT_FALSE(LevelLoadFade::Fading());
  EXPECT_EQ(Screen()->savedSlots, 0);

  Click("Erase");
  EXPECT_FALSE(Screen()->eraseMode);
  EXPECT_EQ(Text("Erase/Label"), "DELETE");
  EXPECT_FALSE(Shown("Slot1/del"));
  EXPECT_TRUE(audio.IsChannelPlaying(SoundManager::SE_BACK));
}

TEST_F(SaveSlotsTest, ASlotInUseShowsItsTourWithoutOpeningItAndOpensTheWorldMap) {
  Open("SaveSlots");
  SaveTour(0, SurferSelect::kNils, Global::SPOT_BRAZIL, 1, 12500);
  Stored::SlotNames.Set(std::vector<std::string>{"Nils Varrenholt", "SLOT 2", "SLOT 3", "SLOT 4"});
  // The spot and the rider differ from those in the slot. If drawing the card loaded the tour into
  // the game, the checks after the labels would find Brazil and Nils instead.
  Global::spotNo = Global::SPOT_PIPELINE;  // what the game was doing before
  Roster()->setPlayer(0);

  Open("SaveSlots");
  ExpectFace(1, "Tour");
  EXPECT_EQ(Text("Slot1/Label"), "Nils Varrenholt");
  EXPECT_EQ(Text("Slot1/Tour/Country"), "Norvaal");
  // Years count from zero in the save: a stored 1 is shown as season 2, and Global::years is 1
  // again after opening.
  EXPECT_EQ(Text("Slot1/Tour/Season/Value"), "2");
  EXPECT_EQ(Text("Slot1/Tour/Stop/Value"), "2/7");  // the season's second stop
  EXPECT_EQ(Text("Slot1/Tour/Stop/Spot"), "BARRA DA TIJUCA");
  EXPECT_EQ(Text("Slot1/Tour/Boards/Value"), "2");
  EXPECT_EQ(Text("Slot1/Tour/Earnings/Value"), "$12,500");
  EXPECT_EQ(Text("Slot1/Tour/Rank/Value"), "-");  // no points yet
  EXPECT_EQ(Global::spotNo, Global::SPOT_PIPELINE);
  EXPECT_EQ(Roster()->playerIndex, 0);

  Click("Slot1");
  EXPECT_TRUE(FadesTo("WorldMap"));
  // Now the slot's own values have to be in place; before the press they were not.
  EXPECT_EQ(Global::spotNo, Global::SPOT_BRAZIL);
  EXPECT_EQ(Global::years, 1);
  EXPECT_EQ(Roster()->playerIndex, SurferSelect::kNils);
}

// The bit alone, without files, makes the slot Reserved. Its card looks like a new one, and
// pressing it leaves the mask at 2, as the bit is already set.
TEST_F(SaveSlotsTest, AReservedSlotWithoutFilesGoesBackToTheSurferScreen) {
  Stored::SavedSlots.Set(2);  // reserved, then the game was quit on the surfer screen
  Open("SaveSlots");
  ExpectFace(2, "New");
  EXPECT_EQ(Screen()->State(1), SaveSelect::SlotState::Reserved);
  Click("Slot2");
  EXPECT_TRUE(FadesTo("SurferSelect"));
  EXPECT_EQ(Global::saveSlotNo, 1);
  ReloadPrefs();
  EXPECT_EQ(Stored::SavedSlots.Get(), 2);
}

// A damaged slot must neither open nor be repaired or moved aside by looking at it, so its bytes
// are compared before the erase.
TEST_F(SaveSlotsTest, ADamagedSlotIsShownAsSuchLeftAloneAndCanOnlyBeErased) {
  Open("SaveSlots");
  SaveTour(1, SurferSelect::kTavi);
  test::WriteBytes(SlotFile(1), R"({"surferNo":9,"fre)");  // cut short, no backup
  // The backup has to go too, or the slot could still be read from it.
  fs::remove(SlotFile(1) + ".bak");
  // Set to another slot, so that a press which wrongly took slot 2 would show as 1.
  Global::saveSlotNo = 0;

  Open("SaveSlots");
  ExpectFace(2, "Damaged");
  EXPECT_EQ(Text("Slot2/Damaged/Heading"), "DAMAGED SAVE");
  Click("Slot2");
  engine.RunFrames(2);
  EXPECT_FALSE(LevelLoadFade::Fading());
  EXPECT_EQ(Global::saveSlotNo, 0);
  EXPECT_EQ(test::ReadBytes(SlotFile(1)), R"({"surferNo":9,"fre)");
  EXPECT_FALSE(fs::exists(SlotFile(1) + ".corrupt"));

  Click("Erase");
  Click("Slot2/del");
  engine.RunFrames(1);
  ExpectFace(2, "New");
  // An erased slot is named "SLOT2" without a space, unlike the default "SLOT 2". The name tells
  // the two cases apart.
  EXPECT_EQ(Text("Slot2/Label"), "SLOT2");
  ReloadPrefs();
  EXPECT_EQ(Stored::SavedSlots.Get(), 0);
}

// The state seen when the screen opened is not enough: the press has to read the files again, and
// the card then changes to the damaged face without any fade.
TEST_F(SaveSlotsTest, ASlotDamagedAfterTheScreenShowedItIsNotOpened) {
  Open("SaveSlots");
  SaveTour(0, SurferSelect::kKaito);
  Open("SaveSlots");
  ExpectFace(1, "Tour");
  // Here the roster file is cut short, not the play data as in the test before. Either one makes
  // the slot damaged.
  test::WriteBytes(env.DataFolderPath() + "/storage/surfers_data0", "[{");
  fs::remove(env.DataFolderPath() + "/storage/surfers_data0.bak");

  Click("Slot1");
  engine.RunFrames(1);
  EXPECT_FALSE(LevelLoadFade::Fading());
  EXPECT_EQ(Screen()->State(0), SaveSelect::SlotState::Damaged);
  ExpectFace(1, "Damaged");
}

// Clearing bit 1 turns 0b1111 into 0b1101. The fourth slot has no card, yet its bit and its name
// must come through the rewrite unchanged.
TEST_F(SaveSlotsTest, ErasingClearsOnlyThatSlotAndKeepsTheFourthSlotsDataAsStored) {
  Stored::SavedSlots.Set(0b1111);
  Stored::SlotNames.Set(std::vector<std::string>{"A", "B", "C", "Fourth"});
  Open("SaveSlots");
  Click("Erase");
  Click("Slot2/del");
  EXPECT_EQ(Text("Slot2/Label"), "SLOT2");
  // One erase ends the mode by itself, so a second slot needs another press of the button.
  EXPECT_FALSE(Screen()->eraseMode);
  EXPECT_TRUE(audio.IsChannelPlaying(SoundManager::SE_BACK));
  ReloadPrefs();
  EXPECT_EQ(Stored::SavedSlots.Get(), 0b1101);
  EXPECT_EQ(Stored::SlotNames.Get(), (std::vector<std::string>{"A", "SLOT2", "C", "Fourth"}));
}

// An empty or absent name leaves the caption of the scene on the card. When the erase writes the
// list back, the empty second name stays empty, the erased third becomes "SLOT3" and the absent
// fourth gets its default.
TEST_F(SaveSlotsTest, AShortNameListKeepsTheSceneCaptionsAndIsFilledUpToFourSlots) {
  Stored::SlotNames.Set(std::vector<std::string>{"Kaito Shiomura", ""});
  Open("SaveSlots");
  EXPECT_EQ(Text("Slot1/Label"), "Kaito Shiomura");
  EXPECT_EQ(Text("Slot2/Label"), "SLOT 2");
  Click("Erase");
  Click("Slot3/del");
  ReloadPrefs();
  EXPECT_EQ(Stored::SlotNames.Get(), (std::vector<std::string>{"Kaito Shiomura", "", "SLOT3", "SLOT 4"}));
}

// The first press has already begun the way to the title. A slot press taken during it would set a
// bit in savedSlots and change where the fade leads.
TEST_F(SaveSlotsTest, PressesDuringAFadeAreIgnored) {
  Open("SaveSlots");
  Click("BtnBack");
  ASSERT_TRUE(LevelLoadFade::Fading());
  Click("Slot1");
  Click("Erase");
  EXPECT_FALSE(Screen()->eraseMode);
  EXPECT_EQ(Screen()->savedSlots, 0);
  EXPECT_TRUE(FadesTo("Title"));
}

}  // namespace
}  // namespace kelpa::test
