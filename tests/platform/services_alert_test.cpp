// The alert dialog as a modal panel: the index of the button taken, Esc for the cancel button,
// Enter for the focused (last) one, one answer only; title, message with its line breaks and
// Japanese, at most three buttons; and how the message is wrapped.

#include <gmock/gmock.h>

#include "platform/core/log.h"
#include "platform/services/alert_dialog.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_modal.h"
#include "player_input.h"
#include "ui_fixture.h"

namespace kelpa {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shows real AlertDialogs over a UI fixture, drives them with simulated keys and taps, and checks
// the answers given and the objects found by path. The usual course is to show the dialog, run a
// frame, act on it, and run another frame, after which its object can no longer be found. The
// fixture captures the log for as long as it lives, so a test can look for a line in it. Wrapping
// is checked apart from this, on WrapLines itself, with no fixture or engine.
class AlertTest : public UIFixture, public PlayerInput {
 protected:
  AlertTest() {
    Log::SetEchoToStderr(false);
    Log::StartCapture();
  }
  ~AlertTest() override {
    Log::StopCapture();
    Log::SetEchoToStderr(true);
  }
  void TapButton(int i) { Tap("Alert/Panel/Button" + std::to_string(i)); }
};

TEST_F(AlertTest, AButtonAnswersWithItsIndexOnceAndEscWithTheCancelButton) {
  // Nearly fills the screen under the dialog, so a tap or key that got past the modal would leave
  // an entry in `log`, which must still be empty after the last case.
  MakeButton("Below", {0, 0}, 1200, 700, 50);
  struct Case {
    std::vector<std::string> buttons;
    std::function<void(AlertDialog&)> act;
    int answer;
  } cases[] = {
      {{"OK"}, [&](AlertDialog&) { Key(SDLK_ESCAPE); }, 0},
      {{"Cancel", "OK"}, [&](AlertDialog&) { Key(SDLK_RETURN); }, 1},  // the focus starts on the last
      {{"Cancel", "OK"}, [&](AlertDialog&) { Key(SDLK_ESCAPE); }, 0},
      {{"Not Now", "Don't Ask Again", "Rate Now!"}, [&](AlertDialog&) { TapButton(1); }, 1},
      {{"Not Now", "Don't Ask Again", "Rate Now!"}, [&](AlertDialog&) { TapButton(2); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons.size());
    std::vector<int> answers;
    // `d` is good only until the frame after the answer, when the dialog's object goes, so
    // ButtonCount is read before acting.
    AlertDialog* d = AlertDialog::Show("Notice", "You must sign in first.", c.buttons,
                                       [&](int i) { answers.push_back(i); });
    engine.RunFrame();
    EXPECT_EQ(d->ButtonCount(), static_cast<int>(c.buttons.size()));
    c.act(*d);
    EXPECT_THAT(answers, ElementsAre(c.answer));
    // The modal leaves the stack within the answering call itself, a frame before its object
    // disappears.
    EXPECT_EQ(UIModal::Top(), nullptr) << "the screen takes input again at once";
    engine.RunFrame();
    EXPECT_FALSE(GameObject::Find(AlertDialog::kObjectName));
    EXPECT_THAT(answers, ElementsAre(c.answer)) << "answered once";
  }
  EXPECT_THAT(log, IsEmpty()) << "no key or tap reached the screen below";
}

TEST_F(AlertTest, ItShowsTitleMessageAndAtMostThreeButtons) {
  AlertDialog::Show("ご案内", "各メニューをタッチすると\n説明が表示されます。", {"A", "B", "C", "D"});
  engine.RunFrame();
  EXPECT_EQ(GameObject::Find("Alert/Panel/Title")->GetComponent<UILabel>()->text, "ご案内");
  EXPECT_EQ(GameObject::Find("Alert/Panel/Message")->GetComponent<UILabel>()->text,
            "各メニューをタッチすると\n説明が表示されます。");
  EXPECT_TRUE(GameObject::Find("Alert/Panel/Button2"));
  // Buttons are numbered from 0, so Button2 is the third and last, and "D" gets no object.
  EXPECT_FALSE(GameObject::Find("Alert/Panel/Button3"));
  EXPECT_TRUE(Log::Contains("4 buttons asked for, 3 shown"));
  EXPECT_EQ(GameObject::Find("Alert/Panel/Button0/Label")->GetComponent<UILabel>()->text, "A");
}

TEST(AlertWrap, LinesBreakAtBreaksThenBlanksAndAnywhereInJapanese) {
  struct Case {
    std::string message;
    float width;  // design pixels at 20 px: Latin ~11.6 a character, Japanese 20
    std::vector<std::string> lines;
  } cases[] = {
      {"one\ntwo\n\nfour", 500, {"one", "two", "", "four"}},
      {"the quick brown fox jumps", 120, {"the quick", "brown fox", "jumps"}},
      {"説明が表示されます。", 100, {"説明が表示", "されます。"}},
      {"Kaito 波に乗ろう", 140, {"Kaito 波に乗", "ろう"}},
      {"unbreakablewordthatgoeson", 120, {"unbreakabl", "ewordthatg", "oeson"}},
  };
  // At about 11.6 a character, 120 holds ten Latin letters, hence "unbreakabl". "Kaito " and three
  // Japanese characters take about 130 of 140, and a fourth would need 150.
  for (const Case& c : cases) {
    EXPECT_EQ(AlertDialog::WrapLines(c.message, 20, c.width), c.lines) << c.message;
  }
}

}  // namespace
}  // namespace kelpa
