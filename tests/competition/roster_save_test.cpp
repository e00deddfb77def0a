// The two files of a save slot: what a new tour writes, the exact bytes, reading back (a
// byte-order mark, missing members), slots whose files are missing or damaged, and the two files
// coming back together from one save.

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "competition/roster_fixture.h"

namespace kelpa::test {
namespace {

namespace fs = std::filesystem;

std::string Golden(const std::string& name) {
  const auto bytes = ReadBytes(std::string(KELPA_SOURCE_DIR) + "/tests/competition/golden/" + name);
  EXPECT_TRUE(bytes) << name;
  return bytes.value_or("");
}

class SaveTest : public RosterTest {
 public:
  // Public: the cases' harms are written as functions of the fixture.
  using RosterTest::StorageFile;

  void SetUp() override {
    RosterTest::SetUp();
    manager = MakeShippedManager();
  }

  // A tour started in slot `slot` with Nils, as the surfer selection starts one.
  void StartTour(int slot) {
    Global::saveSlotNo = slot;
    manager->InitTourPoints();
    manager->InitSurfer(kNils);
    manager->InitTournament();
    ASSERT_TRUE(manager->SavePlayData());
  }

  // A tour stop surfed to its end (the player out in the round of 16), then the next stop, at spot
  // `next`, drawn: as the ranking screen leaves the game before it saves.
  void PlayStop(int next) {
    Global::roundNo = 0;
    manager->AdvanceTournament(false);
    Global::roundNo = 0;
    Global::spotNo = next;
    manager->InitTournament();
  }

  // Shared state and roster overwritten with values no load would give.
  void Scramble() {
    Global::spotNo = 6;
    Global::roundNo = 3;
    Global::years = 7;
    Global::freeLeft = Global::paidLeft = Global::boardLeft = 9;
    Global::boardDamage = 0.5f;
    manager->playData = PlayData{};
    manager->playData.year = 99;
    manager->setPlayer(0);
    std::reverse(manager->data.begin(), manager->data.end());
  }

  static constexpr int kNils = 4;
  SurfersManager* manager = nullptr;
};

TEST_F(SaveTest, NewTourReadsBackWithTwoBoardsAndEverythingElseAtZero) {
  Prefs::SetInt("PaidLeft", 3);
  StartTour(1);
  EXPECT_EQ(Global::boardLeft, 5);
  const std::string roster = ReadBytes(StorageFile("/surfers_data1")).value_or("");
  EXPECT_EQ(ReadBytes(StorageFile("/Slot1")),
            R"({"surferNo":4,"freeLeft":2,"spot":0,"round":0,"damage":0,"year":0,"careerEarnings":0,)"
            R"("lastYearEarnings":0,"lastRank":0,"surfersCheck":")" +
                SurfersManager::SurfersCheck(roster) + "\"}");
  const std::vector<Surfers> drawn = manager->data;
  const auto bracket = manager->tournament;

  Scramble();
  ASSERT_TRUE(manager->LoadPlayData()) << manager->lastLoadError;
  EXPECT_TRUE(manager->lastLoadError.empty());
  const PlayData& p = manager->playData;
  EXPECT_EQ(p.surferNo, kNils);
  EXPECT_EQ(p.freeLeft, 2);
  EXPECT_EQ(p.spot + p.round + p.damage + p.year + p.careerEarnings + p.lastYearEarnings + p.lastRank, 0);
  EXPECT_EQ(Global::freeLeft, 2);
  EXPECT_EQ(Global::paidLeft, 3);
  EXPECT_EQ(Global::boardLeft, 5);
  EXPECT_EQ(Global::boardDamage, 0.0f);
  EXPECT_EQ(Global::spotNo + Global::roundNo + Global::years, 0);
  EXPECT_EQ(manager->playerIndex, kNils);
  EXPECT_EQ(manager->tournament, bracket);  // the same draw, rebuilt from the stored order
  ASSERT_EQ(manager->data.size(), drawn.size());
  for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(manager->data[i].ToJson(), drawn[i].ToJson());
}

TEST_F(SaveTest, SavingCopiesTheSharedStateAndStoresDamageAsWholePercent) {
  StartTour(0);
  struct Case {
    float damage;
    int stored;
    float loaded;
  } cases[] = {{0.257f, 25, 0.25f}, {0.29f, 29, 0.29f}, {0.999f, 99, 0.99f}, {0.5f, 50, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    Global::boardDamage = c.damage;
    Global::spotNo = 2;
    Global::roundNo = 0;
    Global::years = 1;
    Global::freeLeft = 1;
    Global::paidLeft = 4;
    manager->SavePlayData();
    EXPECT_EQ(manager->playData.damage, c.stored);

    Scramble();
    Prefs::Reset();  // "PaidLeft" comes back from the file the save committed
    ASSERT_TRUE(manager->LoadPlayData()) << manager->lastLoadError;
    EXPECT_FLOAT_EQ(Global::boardDamage, c.loaded);
    EXPECT_EQ(Global::spotNo, 2);
    EXPECT_EQ(Global::years, 1);
    EXPECT_EQ(Global::freeLeft, 1);
    EXPECT_EQ(Global::paidLeft, 4);
    EXPECT_EQ(Global::boardLeft, 5);
    EXPECT_EQ(manager->playerIndex, kNils);
  }
}

TEST_F(SaveTest, FilesAreWrittenByteForByte) {
  Surfers utf8;
  utf8.name = "Zoë Ōkura";
  utf8.height = "170cm";
  utf8.weight = "60kg";
  utf8.country = "Île Verte";
  utf8.isGoofy = true;
  utf8.agility = 5;
  utf8.durability = 4;
  utf8.power = 3;
  utf8.technic = 2;
  utf8.avgScore = 812;
  utf8.body = 3;
  utf8.playable = "";  // set, but empty: a string, not null
  utf8.points = 10000;
  utf8.earnings = 25000;
  utf8.index = 7;
  utf8.rndIndex = 1999;
  utf8.wetColor = "Azuki";
  utf8.pantsColor = "Red";
  Surfers unset;  // never set: every text is null
  unset.index = 15;
  manager->data = {utf8, unset};

  Global::saveSlotNo = 2;
  Global::spotNo = 5;
  Global::years = 1;
  Global::freeLeft = 1;
  Global::boardDamage = 0.257f;
  manager->setPlayer(9);
  manager->playData.careerEarnings = 12500;
  manager->playData.lastYearEarnings = 8000;
  manager->playData.lastRank = 3;
  ASSERT_TRUE(manager->SavePlayData());
  EXPECT_EQ(ReadBytes(StorageFile("/Slot2")), Golden("Slot2"));
  EXPECT_EQ(ReadBytes(StorageFile("/surfers_data2")), Golden("surfers_data2"));
  // The slot file's check is that of the roster's bytes as written.
  EXPECT_NE(Golden("Slot2").find(SurfersManager::SurfersCheck(Golden("surfers_data2"))), std::string::npos);

  ASSERT_TRUE(manager->SaveSurfers("/surfers_data2"));
  EXPECT_EQ(ReadBytes(StorageFile("/surfers_data2")), Golden("surfers_data2"));

  manager->data.clear();
  ASSERT_TRUE(manager->LoadSurfers("/surfers_data2"));
  ASSERT_EQ(manager->data.size(), 2u);
  EXPECT_EQ(manager->data[0].ToJson(), utf8.ToJson());
  EXPECT_EQ(manager->data[0].name, "Zoë Ōkura");
  EXPECT_FALSE(manager->data[1].name.has_value());
  EXPECT_EQ(manager->data[0].playable, "");
}

TEST_F(SaveTest, ReadingSkipsAByteOrderMarkAndKeepsDefaultsForMissingMembers) {
  StartTour(0);
  WriteBytes(StorageFile("/Slot0"),
             "\xEF\xBB\xBF{\"year\":2,\"surferNo\":13,\"unknown\":[1],\"lastRank\":4}");
  ASSERT_TRUE(manager->LoadPlayData()) << manager->lastLoadError;
  const PlayData& p = manager->playData;
  EXPECT_EQ(p.year, 2);
  EXPECT_EQ(p.surferNo, 13);
  EXPECT_EQ(p.lastRank, 4);
  EXPECT_EQ(p.round, 0);  // missing: the default
  EXPECT_EQ(p.freeLeft, 0);
  EXPECT_EQ(manager->playerIndex, 13);

  const Surfers s = Surfers::FromJson(nlohmann::ordered_json::parse(
      R"({"index":5,"name":null,"isGoofy":1,"country":"Far","points":"7","avgScore":700,"pantsColor":3})"));
  EXPECT_EQ(s.index, 5);
  EXPECT_FALSE(s.name);
  EXPECT_FALSE(s.height);
  EXPECT_FALSE(s.isGoofy);
  EXPECT_EQ(s.country, "Far");
  EXPECT_EQ(s.points, 0);
  EXPECT_EQ(s.avgScore, 700);
  EXPECT_FALSE(s.pantsColor);
}

TEST_F(SaveTest, DamagedSlotIsKeptAsCorruptAndReportedWithoutChangingTheGame) {
  struct Case {
    const char* what;
    const char* file;                                 // the file made bad
    const char* bytes;                                // its new contents; null: removed, unless edit is given
    bool keptAsCorrupt;                               // the bad file is moved aside
    const char* message;                              // part of lastLoadError
    void (*edit)(nlohmann::ordered_json&) = nullptr;  // made from the good file with this change
  } cases[] = {
      {"slot missing", "/Slot0", nullptr, false, "/Slot0 is missing"},
      {"slot truncated", "/Slot0", R"({"surferNo":4,"freeLe)", true, "/Slot0"},
      {"slot not an object", "/Slot0", "[4,2,0]", true, "/Slot0"},
      {"slot spot out of range", "/Slot0", R"({"surferNo":4,"spot":12})", true, "/Slot0"},
      {"slot empty", "/Slot0", "", true, "/Slot0"},
      {"roster missing", "/surfers_data0", nullptr, false, "/surfers_data0 is missing"},
      {"roster truncated", "/surfers_data0", R"([{"name":"Dario Quenzel","hei)", true, "/surfers_data0"},
      {"roster too short", "/surfers_data0", R"([{"index":4},{"index":1}])", true, "/surfers_data0"},
      {"slot of no member", "/Slot0", "{}", true, "none of the record's members"},
      {"slot member of the wrong type", "/Slot0", R"({"surferNo":4,"round":"3"})", true,
       "round has the wrong type"},
      {"slot damage not whole", "/Slot0", R"({"surferNo":4,"damage":12.5})", true,
       "damage has the wrong type"},
      {"negative boards", "/Slot0", R"({"surferNo":4,"freeLeft":-5})", true, "freeLeft -5 is outside 0..999"},
      {"negative damage", "/Slot0", R"({"surferNo":4,"damage":-100})", true, "damage -100 is outside 0..100"},
      {"damage that overflows when saved", "/Slot0", R"({"surferNo":4,"damage":2147483647})", true,
       "damage 2147483647 is outside 0..100"},
      {"number beyond an int", "/Slot0", R"({"surferNo":4,"year":4294967296})", true,
       "year has the wrong type"},
      {"number beyond a double", "/Slot0", R"({"surferNo":4,"year":1e400})", true, "year has the wrong type"},
      {"player not a roster index", "/Slot0", R"({"surferNo":40})", true, "surferNo 40 is outside 0..15"},
      {"roster points overflow the sums", "/surfers_data0", nullptr, true,
       "entry 5: points 2147483647 is outside",
       [](nlohmann::ordered_json& r) { r[5]["points"] = 2147483647; }},
      {"roster average below zero", "/surfers_data0", nullptr, true,
       "entry 2: avgScore -2147483648 is outside",
       [](nlohmann::ordered_json& r) { r[2]["avgScore"] = -2147483648LL; }},
      {"roster index used twice", "/surfers_data0", nullptr, true, "index 3 is used twice",
       [](nlohmann::ordered_json& r) {
         r[0]["index"] = 3;
         r[1]["index"] = 3;
       }},
      {"roster entry of the wrong type", "/surfers_data0", nullptr, true,
       "entry 0: isGoofy has the wrong type", [](nlohmann::ordered_json& r) { r[0]["isGoofy"] = "yes"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"/Slot0", "/surfers_data0"}) {
      for (const char* ext : {"", ".bak", ".corrupt"}) fs::remove(StorageFile(std::string(name) + ext));
    }
    StartTour(0);  // one good generation, no backup
    const std::string bad = StorageFile(c.file);
    std::string bytes = c.bytes ? c.bytes : "";
    if (c.edit) {
      nlohmann::ordered_json good = nlohmann::ordered_json::parse(ReadBytes(bad).value());
      c.edit(good);
      bytes = good.dump();
    }
    if (c.bytes || c.edit) {
      WriteBytes(bad, bytes);
    } else {
      fs::remove(bad);
    }
    Scramble();
    const std::vector<Surfers> roster = manager->data;
    Log::ClearCaptured();

    // A look at the slot sees the same fault and moves nothing aside.
    const SlotFiles peek = manager->PeekSlot(0);
    EXPECT_EQ(peek.state, SlotFiles::State::Damaged);
    EXPECT_NE(peek.message.find(c.message), std::string::npos) << peek.message;
    EXPECT_FALSE(fs::exists(bad + ".corrupt"));
    EXPECT_TRUE(Log::Captured().empty());

    EXPECT_FALSE(manager->LoadPlayData());
    EXPECT_NE(manager->lastLoadError.find(c.message), std::string::npos) << manager->lastLoadError;
    EXPECT_TRUE(Log::Contains("Save slot 1 cannot be opened: " + manager->lastLoadError));
    EXPECT_EQ(fs::exists(bad + ".corrupt"), c.keptAsCorrupt);
    if (c.keptAsCorrupt) {
      EXPECT_EQ(ReadBytes(bad + ".corrupt"), bytes);
    }
    EXPECT_EQ(Global::spotNo, 6);
    EXPECT_EQ(Global::boardLeft, 9);
    EXPECT_EQ(manager->playData.year, 99);
    EXPECT_EQ(manager->playerIndex, 0);
    ASSERT_EQ(manager->data.size(), roster.size());
    EXPECT_EQ(manager->data.front().index, roster.front().index);
  }
}

// Points of all sixteen surfers: every tour stop credits the same 83,800 in all.
int TotalPoints(const std::vector<Surfers>& roster) {
  int total = 0;
  for (const Surfers& s : roster) total += s.points;
  return total;
}

TEST_F(SaveTest, ADamagedSaveComesBackWholeFromTheSaveBefore) {
  constexpr int kStopPoints = 83800;
  struct Case {
    const char* what;
    std::function<void(SaveTest&)> harm;
    int spot;             // of the save that comes back; -1: the slot is damaged
    int points;           // its standings
    const char* message;  // part of lastLoadError when damaged
  } cases[] = {
      {"slot damaged", [](SaveTest& t) { WriteBytes(t.StorageFile("/Slot0"), R"({"surferNo":4,"sp)"); }, 0, 0,
       ""},
      {"slot missing", [](SaveTest& t) { fs::remove(t.StorageFile("/Slot0")); }, 0, 0, ""},
      {"roster damaged", [](SaveTest& t) { WriteBytes(t.StorageFile("/surfers_data0"), "[{\"na"); }, 0, 0,
       ""},
      {"roster missing", [](SaveTest& t) { fs::remove(t.StorageFile("/surfers_data0")); }, 0, 0, ""},
      {"a save cut short between its two files",
       [](SaveTest& t) {
         // The next stop's roster is written, its slot file is not.
         t.PlayStop(Global::SPOT_TEAHUPOO);
         fs::create_directory(t.StorageFile("/Slot0.tmp"));
         EXPECT_FALSE(t.manager->SavePlayData());
         fs::remove(t.StorageFile("/Slot0.tmp"));
       },
       Global::SPOT_BRAZIL, kStopPoints, ""},
      {"slot and its backup damaged",
       [](SaveTest& t) {
         WriteBytes(t.StorageFile("/Slot0"), "{");
         WriteBytes(t.StorageFile("/Slot0.bak"), "");
       },
       -1, 0, "/Slot0 is damaged and its backup"},
      {"no roster of the slot's save left",
       [](SaveTest& t) {
         t.PlayStop(Global::SPOT_TEAHUPOO);
         t.manager->SaveSurfers("/surfers_data0");
         fs::remove(t.StorageFile("/surfers_data0.bak"));
       },
       -1, 0, "are not from the same save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"/Slot0", "/surfers_data0"}) {
      for (const char* ext : {"", ".bak", ".corrupt"}) fs::remove(StorageFile(std::string(name) + ext));
    }
    StartTour(0);                   // the first stop's save: no points yet
    PlayStop(Global::SPOT_BRAZIL);  // the first stop surfed, the second drawn and saved
    ASSERT_TRUE(manager->SavePlayData());
    ASSERT_EQ(TotalPoints(manager->data), kStopPoints);
    c.harm(*this);
    Scramble();

    const SlotFiles peek = manager->PeekSlot(0);
    if (c.spot < 0) {
      EXPECT_EQ(peek.state, SlotFiles::State::Damaged);
      EXPECT_FALSE(manager->LoadPlayData());
      EXPECT_NE(manager->lastLoadError.find(c.message), std::string::npos) << manager->lastLoadError;
      EXPECT_EQ(Global::spotNo, 6);  // nothing of the damaged save reached the game
      continue;
    }
    ASSERT_EQ(peek.state, SlotFiles::State::Good) << peek.message;
    EXPECT_TRUE(peek.fromBackup);
    EXPECT_EQ(peek.playData.spot, c.spot);
    EXPECT_EQ(TotalPoints(peek.roster), c.points);

    ASSERT_TRUE(manager->LoadPlayData()) << manager->lastLoadError;
    EXPECT_EQ(Global::spotNo, c.spot);
    EXPECT_EQ(TotalPoints(manager->data), c.points) << "the standings of the same save as the slot";
    EXPECT_EQ(manager->playerIndex, kNils);

    // Both files were put back: the next start opens the same save without its backups.
    fs::remove(StorageFile("/Slot0.bak"));
    fs::remove(StorageFile("/surfers_data0.bak"));
    Scramble();
    ASSERT_TRUE(manager->LoadPlayData()) << manager->lastLoadError;
    EXPECT_EQ(Global::spotNo, c.spot);
    EXPECT_EQ(TotalPoints(manager->data), c.points);
  }
}

TEST_F(SaveTest, PeekShowsASlotWithoutChangingTheGameOrItsFiles) {
  EXPECT_EQ(manager->PeekSlot(1).state, SlotFiles::State::None);

  StartTour(1);
  Global::spotNo = Global::SPOT_TEAHUPOO;
  Global::years = 2;
  manager->SavePlayData();
  const std::string slotBytes = ReadBytes(StorageFile("/Slot1")).value_or("");
  Scramble();

  const SlotFiles peek = manager->PeekSlot(1);
  ASSERT_EQ(peek.state, SlotFiles::State::Good) << peek.message;
  EXPECT_EQ(peek.playData.spot, Global::SPOT_TEAHUPOO);
  EXPECT_EQ(peek.playData.year, 2);
  ASSERT_NE(peek.player(), nullptr);
  EXPECT_EQ(peek.player()->index, kNils);
  EXPECT_EQ(peek.roster.size(), static_cast<size_t>(SurfersManager::kSurferCount));

  EXPECT_EQ(Global::spotNo, 6);
  EXPECT_EQ(manager->playData.year, 99);
  EXPECT_EQ(manager->playerIndex, 0);
  EXPECT_EQ(ReadBytes(StorageFile("/Slot1")), slotBytes);

  // Only one of the two files is a slot that cannot be opened, not a slot never saved.
  fs::remove(StorageFile("/Slot1"));
  fs::remove(StorageFile("/Slot1.bak"));
  EXPECT_EQ(manager->PeekSlot(1).state, SlotFiles::State::Damaged);
}

}  // namespace
}  // namespace kelpa::test
