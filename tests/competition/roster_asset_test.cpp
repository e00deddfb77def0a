// The roster text asset: the one the game ships, the reading of its columns, the content errors
// that stop start-up, and the colour names.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "competition/roster_fixture.h"

namespace kelpa::test {
namespace {

// Checks the roster text along its path from file to running manager. Synthetic rosters start from
// one well-formed set of lines; a test replaces or drops single lines, joins them and parses the
// result, so each failure has one known cause. The shipped file is held to tighter limits than the
// parser enforces. Later tests go through the file loader and a live manager, which need the
// fixture's data folder and engine, while the colour lookups are static and need neither.
constexpr const char* kHeader =
    "name,height,weight,country,stance,agi,dur,pow,tec,avg,body,playable,wet,pants";

// A well-formed roster of sixteen, line i being "S<i>,...".
std::vector<std::string> RosterLines() {
  std::vector<std::string> lines = {kHeader};
  for (int i = 0; i < SurfersManager::kSurferCount; ++i) {
    lines.push_back("S" + std::to_string(i) + ",180cm,75kg,Land,Regular,3,3,3,3,700,1,No,Gray,Blue");
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  // Newlines go between lines and not after the last, because the parser counts a final newline as
  // one more, empty line.
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

TEST(RosterAsset, ShippedRosterHoldsSixteenInventedSurfersWithThePlayableOnesInPlace) {
  std::string error;
  const auto text = SurfersManager::LoadRosterText(ShippedRosterPath(), &error);
  ASSERT_TRUE(text) << error;
  EXPECT_FALSE(text->ends_with("\n"));
  const auto roster = SurfersManager::ParseRoster(*text, &error);
  ASSERT_TRUE(roster) << error;
  ASSERT_EQ(roster->size(), 16u);

  // The parser accepts any word as a colour, and the lookup gives an unknown one its fallback
  // without an error. Comparing against the names that have a colour of their own is what catches
  // a misspelling in the asset.
  const std::set<std::string> wetColors = {"Gray", "Yellow", "Green", "Blue", "Azuki"};
  const std::set<std::string> pantsColors = {"Blue", "Green", "Black", "White", "Red", "Yellow"};
  std::set<std::string> names;
  for (const Surfers& s : *roster) {
    SCOPED_TRACE(s.nameText());
    names.insert(s.nameText());
    // Tighter than the parser, which lets a stat run from 0 to 10 and an average from 0 to 1000.
    for (int stat : {s.agility, s.durability, s.power, s.technic}) {
      EXPECT_GE(stat, 1);
      EXPECT_LE(stat, 5);
    }
    EXPECT_GE(s.avgScore, 500);
    EXPECT_LE(s.avgScore, 850);
    EXPECT_GE(s.body, 0);
    EXPECT_LE(s.body, 3);
    EXPECT_TRUE(wetColors.count(s.wetColor.value_or(""))) << *s.wetColor;
    EXPECT_TRUE(pantsColors.count(s.pantsColor.value_or(""))) << *s.pantsColor;
  }
  EXPECT_EQ(names.size(), 16u);

  // Positions matter as well as names: a surfer is addressed by its place in the roster, so
  // inserting or reordering rows in the asset breaks these pairs. Only the start of the name is
  // fixed.
  const std::pair<int, const char*> playable[] = {{2, "Kaito"}, {4, "Nils"}, {9, "Tavi"}, {13, "Ruben"}};
  std::set<int> technics;
  for (const auto& [index, first] : playable) {
    const Surfers& s = (*roster)[index];
    EXPECT_EQ(s.index, index);
    EXPECT_TRUE(s.nameText().starts_with(first)) << s.nameText();
    EXPECT_EQ(s.playable, "Yes");
    technics.insert(s.technic);
  }
  // The fourth air of a ride picks its kind by technic: the backside method needs 3, the rodeo 4,
  // the kerrupt and the sushi roll 5. A player can reach every kind with some surfer.
  for (int technic : {3, 4, 5})
    EXPECT_TRUE(technics.count(technic)) << "no playable surfer of technic " << technic;
  const auto yes =
      std::count_if(roster->begin(), roster->end(), [](const Surfers& s) { return s.playable == "Yes"; });
  // The loop above found these four marked "Yes", so a total of four means no other surfer is.
  EXPECT_EQ(yes, 4);
}

TEST(RosterAsset, ColumnsAreReadByPosition) {
  std::vector<std::string> lines = RosterLines();
  // Sixteen columns where fourteen are needed: the surplus is ignored, whereas too few is an
  // error. The four stats all differ, so two of them read in swapped order would show.
  lines[1] = "Zoë Ōkura,170cm,60kg,Far Isles,Goofy,5,4,3,2,812,3,Yes,Azuki,Red,extra,columns";
  lines[2] = "Low Case,171cm,61kg,Near Isles,goofy,1,2,3,4,+5,0,No,Teal,Pink\r";
  std::string error;
  const auto roster = SurfersManager::ParseRoster(Join(lines), &error);
  ASSERT_TRUE(roster) << error;

  const Surfers& a = (*roster)[0];
  EXPECT_EQ(a.name, "Zoë Ōkura");
  EXPECT_EQ(a.height, "170cm");
  EXPECT_EQ(a.weight, "60kg");
  EXPECT_EQ(a.country, "Far Isles");
  EXPECT_TRUE(a.isGoofy);
  EXPECT_EQ((std::vector<int>{a.agility, a.durability, a.power, a.technic, a.avgScore, a.body}),
            (std::vector<int>{5, 4, 3, 2, 812, 3}));
  EXPECT_EQ(a.playable, "Yes");
  EXPECT_EQ(a.wetColor, "Azuki");
  EXPECT_EQ(a.pantsColor, "Red");
  // Points and index have no column: points start at zero and the index follows from the row's
  // position.
  EXPECT_EQ(a.points, 0);
  EXPECT_EQ(a.index, 0);

  const Surfers& b = (*roster)[1];
  EXPECT_FALSE(b.isGoofy);          // only the exact word counts
  EXPECT_EQ(b.avgScore, 5);         // a decimal integer may carry its sign
  EXPECT_EQ(b.pantsColor, "Pink");  // a Windows line end is not part of the last column
  EXPECT_EQ((*roster)[15].index, 15);
}

TEST(RosterAsset, MalformedRosterIsAnErrorNamingTheLine) {
  struct Case {
    const char* what;
    int line;  // 1-based line of the file; the header is line 1
    std::string replacement;
    const char* message;
  } cases[] = {
      {"too few columns", 4, "S2,180cm,75kg,Land,Regular,3,3,3,3,700,1,No,Gray",
       "line 4: 13 columns, 14 expected"},
      {"stat not a number", 7, "S5,180cm,75kg,Land,Regular,3,x3,3,3,700,1,No,Gray,Blue",
       "line 7: column durability \"x3\" is not a whole number"},
      {"empty average", 3, "S1,180cm,75kg,Land,Regular,3,3,3,3,,1,No,Gray,Blue",
       "line 3: column avgScore \"\" is not a whole number"},
      {"empty line inside", 10, "", "line 10: empty line"},
      // Numbers the game cannot run with: a computer ride is drawn around the average, the stats
      // pick table rows, the body a model.
      {"negative average", 4, "S2,180cm,75kg,Land,Regular,3,3,3,3,-5,1,No,Gray,Blue",
       "line 4: avgScore -5 is outside 0..1000"},
      {"average above a perfect ride", 4, "S2,180cm,75kg,Land,Regular,3,3,3,3,2147483647,1,No,Gray,Blue",
       "line 4: avgScore 2147483647 is outside 0..1000"},
      {"stat too high", 5, "S3,180cm,75kg,Land,Regular,3,3,3,99,700,1,No,Gray,Blue",
       "line 5: technic 99 is outside 0..10"},
      {"no such body", 6, "S4,180cm,75kg,Land,Regular,3,3,3,3,700,4,No,Gray,Blue",
       "line 6: body 4 is outside 0..3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = RosterLines();
    lines[c.line - 1] = c.replacement;
    std::string error;
    EXPECT_FALSE(SurfersManager::ParseRoster(Join(lines), &error));
    // Only the beginning is compared, so a message may go on after the quoted part.
    EXPECT_TRUE(error.starts_with(c.message)) << error;
  }

  std::string error;
  EXPECT_FALSE(SurfersManager::ParseRoster(Join(RosterLines()) + "\n", &error));
  EXPECT_TRUE(error.starts_with("line 18: empty line")) << error;

  // Without S15 the text has 16 lines, and the shortage is reported at the last of them.
  std::vector<std::string> fifteen = RosterLines();
  fifteen.pop_back();
  EXPECT_FALSE(SurfersManager::ParseRoster(Join(fifteen), &error));
  EXPECT_EQ(error, "line 16: 15 surfers, 16 expected");
}

TEST_F(RosterTest, StartUpRejectsABadAssetNamingFileAndLine) {
  std::vector<std::string> lines = RosterLines();
  // Loading also parses, so a content error already surfaces here, with the path put before the
  // parser's own message. "S4,broken" splits into 2 columns.
  lines[5] = "S4,broken";
  const std::string path = env.DataFolderPath() + "/surfers.csv";
  WriteBytes(path, Join(lines));
  std::string error;
  EXPECT_FALSE(SurfersManager::LoadRosterText(path, &error));
  EXPECT_EQ(error, path + " line 6: 2 columns, 14 expected");

  // An unreadable file has no line to name, so a colon follows the path directly.
  EXPECT_FALSE(SurfersManager::LoadRosterText(env.DataFolderPath() + "/none.csv", &error));
  EXPECT_TRUE(error.starts_with(env.DataFolderPath() + "/none.csv: cannot be read")) << error;
}

TEST_F(RosterTest, CreationReadsTheRosterWithFreshDrawKeysAndLogsEachEntry) {
  SurfersManager* manager = MakeShippedManager();
  ASSERT_EQ(manager->data.size(), 16u);
  EXPECT_EQ(SurfersManager::Instance(), manager);
  EXPECT_EQ(manager->playerIndex, 0);
  EXPECT_EQ(manager->opponentIndex, 1);
  EXPECT_EQ(manager->storagePath, env.DataFolderPath() + "/storage");
  EXPECT_TRUE(Log::Contains("storagepath=" + env.DataFolderPath() + "/storage"));
  EXPECT_TRUE(Log::Contains("surfersmanager do not destroy"));
  const Surfers& kaito = manager->data[2];
  // A count of exactly one also fails if the roster is logged twice. The entry is name, id,
  // average and body.
  EXPECT_EQ(Log::Count(kaito.nameText() + " id=2 " + std::to_string(kaito.avgScore) + " " +
                       std::to_string(kaito.body)),
            1);
  std::set<int> keys;
  for (const Surfers& s : manager->data) {
    EXPECT_GE(s.rndIndex, 0);
    EXPECT_LE(s.rndIndex, SurfersManager::kRndIndexMax);
    keys.insert(s.rndIndex);
  }
  // Draws may repeat, so sixteen different keys cannot be demanded; more than one value is enough
  // to show that the keys are not a shared constant.
  EXPECT_GT(keys.size(), 1u);
}

// Each name is asked of both lookups because their tables and fallbacks differ: "Red" is a pants
// colour but gives black as a wet colour, while "Azuki" is the reverse and gives the pants
// fallback 0.3, 0.4, 0.7. Matching is case-sensitive, so "blue" falls back in both, as does the
// empty name.
TEST(RosterColours, NamesGiveTheirColoursAndAnythingElseTheFallback) {
  struct Case {
    const char* name;
    Color wet, pants;
  } cases[] = {
      {"Gray", {0.4f, 0.4f, 0.4f, 1}, {0.3f, 0.4f, 0.7f, 1}},
      {"Yellow", {0.6f, 0.6f, 0, 1}, {0.6f, 0.6f, 0, 1}},
      {"Green", {0, 0.6f, 0, 1}, {0, 0.5f, 0, 1}},
      {"Blue", {0, 0, 0.6f, 1}, {0, 0, 0.3f, 1}},
      {"Azuki", {0.4f, 0, 0.1f, 1}, {0.3f, 0.4f, 0.7f, 1}},
      {"Black", {0, 0, 0, 1}, {0, 0, 0, 1}},
      {"White", {0, 0, 0, 1}, {0.7f, 0.7f, 0.7f, 1}},
      {"Red", {0, 0, 0, 1}, {0.6f, 0, 0, 1}},
      {"blue", {0, 0, 0, 1}, {0.3f, 0.4f, 0.7f, 1}},
      {"", {0, 0, 0, 1}, {0.3f, 0.4f, 0.7f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SurfersManager::GetWetColor(c.name), c.wet);
    EXPECT_EQ(SurfersManager::GetPantsColor(c.name), c.pants);
  }
}

}  // namespace
}  // namespace kelpa::test
