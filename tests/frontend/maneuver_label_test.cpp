// The ride screen's maneuver label: a maneuver's name, spin and points in both languages.

#include "frontend/maneuver_label.h"

#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "platform/ui/localization.h"
#include "surfer/player_physic.h"

namespace kelpa::test {
namespace {

using PP = PlayerPhysic;
using ManeuverLabelTest = MenuSceneTest;

TEST_F(ManeuverLabelTest, NamesSpinAndPointsInBothLanguages) {
  struct Case {
    const char* language;
    int kind;
    int points;
    int airState;
    float spin;
    bool reverse;
    float seconds;
    const char* text;
  };
  // Points are hundredths, so 134 reads +1.34 and 7 keeps its zero as +0.07. Spin is cut down to a
  // multiple of 180: 372 gives 360, 200 gives 180, and 179 gives no number. For both air kinds the
  // name comes from airState. A tube shows its seconds to one decimal, 3.24 as 3.2, and leaves out
  // its points.
  const Case cases[] = {
      {"en", PP::VARIETY_CUTBACK, 134, 0, 0, false, 0, "CUTBACK +1.34"},
      {"en", PP::VARIETY_OFFTHELIP, 7, 0, 0, false, 0, "OFF THE LIP +0.07"},
      // Spin in whole half turns; a backwards landing is a reverse.
      {"en", PP::VARIETY_AERIAL, 210, PP::AIRSTATE_BASIC_FS, 372, true, 0, "FRONTSIDE AIR REVERSE 360 +2.10"},
      {"en", PP::VARIETY_ALLEYOOP, 95, PP::AIRSTATE_BASIC_BS, 179, false, 0, "BACKSIDE AIR +0.95"},
      {"en", PP::VARIETY_ALLEYOOP, 300, PP::AIRSTATE_SUPERMAN, 200, false, 0, "SUPERMAN 180 +3.00"},
      {"en", PP::VARIETY_TUBE, 420, 0, 0, false, 3.24f, "TUBE 3.2 s"},
      {"ja", PP::VARIETY_CUTBACK, 134, 0, 0, false, 0, "カットバック +1.34"},
      {"ja", PP::VARIETY_TUBE, 420, 0, 0, false, 3.24f, "チューブ 3.2 秒"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // MoveText takes no language argument, so the language has to be set before each call.
    Localization::SetLanguage(c.language);
    EXPECT_EQ(ManeuverLabel::MoveText(c.kind, c.points, c.airState, c.spin, c.reverse, c.seconds), c.text);
  }
  Localization::SetLanguage("en");
  // The ride total uses the same hundredths but carries no plus sign. Ending in Japanese is fine,
  // as the fixture's TearDown goes back to English.
  EXPECT_EQ(ManeuverLabel::RideText(345), "RIDE 3.45");
  Localization::SetLanguage("ja");
  EXPECT_EQ(ManeuverLabel::RideText(5), "ライド 0.05");
}

}  // namespace
}  // namespace kelpa::test
