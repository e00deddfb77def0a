// Labels that take their text from the localisation tables.

#include "platform/ui/ui_label.h"

#include <gtest/gtest.h>

#include "platform/ui/localization.h"
#include "ui_fixture.h"

namespace kelpa {
namespace {

// Checks that a label's text follows its key and the current language. Tables are loaded first,
// then labels are made, and each change to a key, language or active state is followed by an
// engine frame, because the labels are expected to have updated by then. The fixture clears the
// tables around each test.
class UILabelTest : public UIFixture {
 protected:
  UILabel* MakeLabel(const std::string& key, const std::string& text = "") {
    auto* label = GameObject::Create("Label", &root->transform)->AddComponent<UILabel>();
    label->key = key;
    label->text = text;
    return label;
  }
};

TEST_F(UILabelTest, TextComesFromTheKeyInTheLanguageInUse) {
  Localization::LoadTable("en", {{"settings", "Settings"}, {"sound", "Sound"}});
  Localization::LoadTable("ja", {{"settings", "設定"}, {"sound", "サウンド"}});
  UILabel* settings = MakeLabel("settings");
  UILabel* missing = MakeLabel("only_in_en");
  // With an empty key the label keeps the text it was given, in either language.
  UILabel* plain = MakeLabel("", "Score 120");
  UILabel* hidden = MakeLabel("sound");
  engine.RunFrames(1);
  EXPECT_EQ(settings->text, "Settings");
  EXPECT_EQ(missing->text, "only_in_en") << "a missing key shows itself";
  EXPECT_EQ(plain->text, "Score 120");
  EXPECT_EQ(hidden->text, "Sound");

  // Hidden before the switch, so it must pick up Japanese only once it is active again.
  hidden->gameObject()->SetActive(false);
  Localization::SetLanguage("ja");
  engine.RunFrames(1);
  EXPECT_EQ(settings->text, "設定");
  EXPECT_EQ(plain->text, "Score 120");
  hidden->gameObject()->SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(hidden->text, "サウンド") << "a label hidden during the change catches up";

  settings->key = "sound";
  engine.RunFrames(1);
  EXPECT_EQ(settings->text, "サウンド");
  Localization::SetLanguage("en");
  engine.RunFrames(1);
  EXPECT_EQ(settings->text, "Sound");
}

}  // namespace
}  // namespace kelpa
