// The surfer screen: the cards show the roster's playable surfers, a choice starts the tour in the
// reserved slot or only picks the rider, back frees the reserved slot, and each figure's camera
// keeps to its card's window whatever the screen's shape.

#include <filesystem>

#include "frame/level_load_fade.h"
#include "frontend/surfer_select.h"
#include "menu_fixture.h"
#include "platform/core/gui.h"
#include "platform/render/camera.h"
#include "platform/services/alert_dialog.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_widget.h"

namespace kelpa::test {
namespace {

namespace fs = std::filesystem;

using SurferSelectTest = MenuSceneTest;

TEST_F(SurferSelectTest, EachCardShowsItsRosterEntry) {
  struct Card {
    const char* button;
    const char* name;
    const char* country;
    const char* stance;
    int agility;  // lit pips
  } cards[] = {
      {"BtnKaito", "Kaito Shiomura", "Sundara", "REGULAR", 4},
      {"BtnNils", "Nils Varrenholt", "Norvaal", "GOOFY", 3},
      {"BtnTavi", "Tavi Moanaroa", "Tahora", "GOOFY", 5},
      {"BtnRuben", "Ruben Castelmar", "Caldera Coast", "REGULAR", 3},
  };
  Open("SurferSelect");
  for (const Card& c : cards) {
    SCOPED_TRACE(c.button);
    const std::string card = c.button;
    EXPECT_EQ(Text(card + "/Name"), c.name);
    EXPECT_EQ(Text(card + "/Country"), c.country);
    EXPECT_EQ(Text(card + "/Stance/Label"), c.stance);
    int lit = 0;
    for (int k = 1; k <= 5; ++k) {
      // The comparison adds 1 for each pip drawn at full opacity, so a dimmed pip counts as 0 and
      // Nils comes to 3 of 5.
      lit += Find(card + "/Agility/Pip" + std::to_string(k))->GetComponent<UISprite>()->color.a == 1;
    }
    EXPECT_EQ(lit, c.agility);
  }
}

TEST_F(SurferSelectTest, InTheTourAChoiceStartsTheTourInTheReservedSlotAndNamesIt) {
  Global::GameMode = Global::GAMEMODE_TOUR;
  // Number 2 is the third slot, so "SLOT 3" is the name in the heading and the one to be replaced.
  Global::saveSlotNo = 2;
  Stored::PaidLeft.Set(1);
  Stored::SlotNames.Set(std::vector<std::string>{"A", "B", "SLOT 3", "D"});
  Open("SurferSelect");
  EXPECT_EQ(Text("Mode"), "WORLD TOUR  ·  SLOT 3");

  Click("BtnTavi");
  EXPECT_TRUE(FadesTo("WorldMap"));
  EXPECT_EQ(LevelLoadFade::FadeColor().r, 0);  // black
  EXPECT_EQ(Roster()->playerIndex, SurferSelect::kTavi);
  // One paid board and the two free ones of a new tour make three. The save below holds only the
  // free ones, as the paid board is stored apart from the slot.
  EXPECT_EQ(Global::boardLeft, 3);
  const SlotFiles files = Roster()->PeekSlot(2);
  // The play data means something only for a slot in good state, so the test stops here otherwise.
  ASSERT_EQ(files.state, SlotFiles::State::Good) << files.message;
  EXPECT_EQ(files.playData.surferNo, SurferSelect::kTavi);
  EXPECT_EQ(files.playData.freeLeft, 2);
  ReloadPrefs();
  EXPECT_EQ(Stored::SlotNames.Get(), (std::vector<std::string>{"A", "B", "Tavi Moanaroa", "D"}));
}

// A failed save must not end the tour: the notice comes first, and the way to the world map opens
// only once it is answered.
TEST_F(SurferSelectTest, ANewTourThatCannotBeSavedIsPlayedOnAfterANotice) {
  Global::GameMode = Global::GAMEMODE_TOUR;
  Global::saveSlotNo = 1;
  Open("SurferSelect");
  // A directory where the roster's temporary copy goes: the save fails.
  const std::string blocker = env.DataFolderPath() + "/storage/surfers_data1.tmp";
  // A directory under that name cannot be opened as a file to write, so the save fails without
  // changing any permissions.
  std::filesystem::create_directories(blocker);
  Click("BtnKaito");
  engine.RunFrames(2);
  GameObject* alert = GameObject::Find(AlertDialog::kObjectName);
  ASSERT_NE(alert, nullptr) << "the player is told";
  // The log line of the scene change must still be absent while the notice waits.
  EXPECT_FALSE(Log::Contains("now=WorldMap past="));
  EXPECT_EQ(Roster()->PeekSlot(1).state, SlotFiles::State::None) << "nothing half written";
  alert->GetComponent<AlertDialog>()->Choose(0);
  EXPECT_TRUE(FadesTo("WorldMap"));
  std::filesystem::remove(blocker);
}

// With nothing stored, the list is made up from the default names and the surfer's name goes into
// place 1, so all four entries are written.
TEST_F(SurferSelectTest, StartedWithoutStoredNamesTheTourStillNamesItsSlot) {
  Global::GameMode = Global::GAMEMODE_TOUR;
  Global::saveSlotNo = 1;
  Open("SurferSelect");
  Click("BtnKaito");
  ReloadPrefs();
  EXPECT_EQ(Stored::SlotNames.Get(),
            (std::vector<std::string>{"SLOT 1", "Kaito Shiomura", "SLOT 3", "SLOT 4"}));
}

TEST_F(SurferSelectTest, OutsideTheTourAChoiceOnlyPicksTheRider) {
  for (int mode : {Global::GAMEMODE_SCORE, Global::GAMEMODE_FREE}) {
    SCOPED_TRACE(mode);
    // Drops the log of the round before, so its scene changes are not mistaken for this round's.
    Log::ClearCaptured();
    Global::GameMode = mode;
    // Both values are those of a used board and a spent rider, so the resets to 0 and 1 below can
    // be told from values that were there already.
    Global::boardDamage = 0.6f;
    Global::powerMax = 0.3f;
    Open("SurferSelect");
    Click("BtnNils");
    EXPECT_TRUE(FadesTo("AreaSelect"));
    EXPECT_EQ(Roster()->playerIndex, SurferSelect::kNils);
    EXPECT_EQ(Global::boardDamage, 0);
    EXPECT_EQ(Global::powerMax, 1);
    EXPECT_FALSE(fs::exists(SlotFile(Global::saveSlotNo)));
    // The fade of this round has to be over before the next round opens the screen and presses a
    // button.
    SettleFade();
  }
}

// Back clears the bit of the current slot and no other: 0b0111 without bit 1 is 0b0101, and 0b1001
// without bit 3 is 0b0001. Outside the tour no slot was reserved, so the mask stays.
TEST_F(SurferSelectTest, BackFreesOnlyTheSlotReservedForTheTour) {
  struct Case {
    int mode, slot, before, after;
  } cases[] = {
      {Global::GAMEMODE_TOUR, 1, 0b0111, 0b0101},
      {Global::GAMEMODE_TOUR, 3, 0b1001, 0b0001},
      {Global::GAMEMODE_SCORE, 1, 0b0111, 0b0111},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " slot " + std::to_string(c.slot));
    Log::ClearCaptured();
    Global::GameMode = c.mode;
    Global::saveSlotNo = c.slot;
    Stored::SavedSlots.Set(c.before);
    // In the score round back has nothing to change, so the mask must already be stored for the
    // reload to find it.
    Stored::Commit();
    Open("SurferSelect");
    Click("BtnBack");
    EXPECT_TRUE(FadesTo("Title"));
    EXPECT_TRUE(audio.IsChannelPlaying(SoundManager::SE_BACK));
    ReloadPrefs();
    EXPECT_EQ(Stored::SavedSlots.Get(), c.after);
    SettleFade();
  }
}

// Tries a 16:9, a 4:3 and a wider screen, since a camera rectangle that fits the card on one shape
// can miss it on another.
TEST_F(SurferSelectTest, EachFigureCameraFillsItsCardsWindowOnEveryScreenShape) {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{800, 600}, std::pair{1680, 720}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    kelpa::Screen::SetSize(w, h);
    Open("SurferSelect");
    for (const char* name : {"Kaito", "Nils", "Tavi", "Ruben"}) {
      SCOPED_TRACE(name);
      const Rect window =
          Find(std::string("Btn") + name + "/Portrait")->GetComponent<UIWidget>()->ScreenRect();
      GameObject* cam = GameObject::Find(std::string(name) + "Camera");
      ASSERT_NE(cam, nullptr);
      const Rect view = cam->GetComponent<Camera>()->rect;
      EXPECT_NEAR(view.x * w, window.x, 0.5f);
      // The camera's rectangle is in fractions of the screen with y from the bottom, the widget's
      // in pixels from the top. With h 720, y 0.25 and height 0.5, the upper edge is (1 - 0.75) *
      // 720 = 180.
      EXPECT_NEAR((1 - view.y - view.height) * h, window.y, 0.5f);
      EXPECT_NEAR(view.width * w, window.width, 0.5f);
      EXPECT_NEAR(view.height * h, window.height, 0.5f);
    }
  }
}

}  // namespace
}  // namespace kelpa::test
