/*
 * Works out a dialog's size before any widget exists: the message is wrapped and measured with
 * estimated character widths, the buttons by their longest caption, and the frame is made to fit
 * both. The short Show packs its arguments for the other one, which does the work and leaves the
 * callback in the new component. A pressed button calls Choose, which closes the panel and passes
 * on the button's index, once per dialog.
 */
#include "platform/services/alert_dialog.h"

#include <algorithm>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input_events.h"
#include "platform/services/services_panel.h"
#include "platform/services/services_texts.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_modal.h"

namespace kelpa {
namespace {

constexpr int kMessageFont = 28;
constexpr float kLineHeight = 38;
constexpr float kMinWidth = 560;
constexpr float kMaxWidth = 1000;
constexpr float kSideMargin = 60;
constexpr float kGap = 34;  // between the title bar, the message and the buttons
constexpr float kButtonHeight = 58;
constexpr float kButtonGap = 20;
constexpr float kMinButtonWidth = 160;
constexpr float kMaxButtonWidth = 300;
constexpr int kCaptionFont = 24;  // PanelButton's caption at this button height, bold
constexpr float kCaptionPadding = 44;
constexpr size_t kMaxLines = 10;

// Bytes of the UTF-8 sequence starting with `lead`.
size_t SequenceLength(unsigned char lead) {
  // A byte that can't begin a sequence counts as one character, so a walk through broken text
  // still moves on. Kana start with 0xE3, and 0xE3 >> 4 is 0xE, giving 3 bytes.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// Wide characters (kana, kanji, full-width forms) take about an em, Latin text a little over half.
bool IsWide(std::string_view ch) {
  if (ch.size() < 3) return false;
  const auto lead = static_cast<unsigned char>(ch[0]), second = static_cast<unsigned char>(ch[1]);
  // U+2E80 is E2 BA 80 in UTF-8. The ellipsis, E2 80 A6, therefore stays narrow, while every lead
  // byte above E2 counts as wide, including those of four-byte characters.
  return lead > 0xE2 || (lead == 0xE2 && second >= 0xBA);  // from U+2E80 (CJK radicals) up
}

float Advance(std::string_view ch, int fontSize, bool bold = false) {
  // At size 28 a kanji counts as 28 and a Latin letter as 16.24.
  return fontSize * (IsWide(ch) ? 1.0f : bold ? 0.66f : 0.58f);
}

std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < text.size();) {
    // A sequence cut off by the end of the text is shortened to what is left. The pieces are views
    // into `text`, which must outlive them.
    const size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// Fills a line until a character would pass maxWidth, then breaks at the last blank, or right
// there if there is none. With room for eight letters, "hello world" overflows at the "r" of
// "hello wo": "hello" is put out, and "wo" starts the next line.
void WrapParagraph(std::string_view paragraph, int fontSize, float maxWidth,
                   std::vector<std::string>& lines) {
  std::string line;
  float width = 0;
  size_t lastBlank = std::string::npos;  // byte in `line` of the last blank
  for (std::string_view ch : Characters(paragraph)) {
    const float w = Advance(ch, fontSize);
    // An empty line takes its character however wide it is; otherwise a tiny maxWidth would put
    // out empty lines.
    if (width + w > maxWidth && !line.empty()) {
      // A blank that doesn't fit is itself the break and is dropped, so the next line doesn't
      // begin with it.
      if (ch == " ") {
        lines.push_back(line);
        line.clear();
        width = 0;
        lastBlank = std::string::npos;
        continue;
      }
      std::string rest;
      // A wide character may start a line anywhere, so the text before it stays whole.
      if (lastBlank != std::string::npos && !IsWide(ch)) {
        rest = line.substr(lastBlank + 1);
        line.resize(lastBlank);
      }
      lines.push_back(line);
      line = rest;
      width = 0;
      // The carried part is measured afresh. It began after the last blank and so holds none,
      // hence the reset below.
      for (std::string_view r : Characters(line)) width += Advance(r, fontSize);
      lastBlank = std::string::npos;
    }
    if (ch == " ") lastBlank = line.size();
    line += ch;
    width += w;
  }
  // Put out even when empty, which keeps blank lines between paragraphs.
  lines.push_back(line);
}

float LineWidth(const std::string& line, int fontSize, bool bold = false) {
  float w = 0;
  for (std::string_view ch : Characters(line)) w += Advance(ch, fontSize, bold);
  return w;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}

}  // namespace

std::vector<std::string> AlertDialog::WrapLines(const std::string& message, int fontSize, float maxWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    // For the last paragraph `end` is npos, which substr takes as the rest. "a\n\nb" gives three
    // lines, the middle one empty; an empty message gives one empty line.
    const size_t end = message.find('\n', start);
    WrapParagraph(std::string_view(message).substr(start, end == std::string::npos ? end : end - start),
                  fontSize, maxWidth, lines);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

AlertDialog* AlertDialog::Show(const std::string& title, const std::string& message,
                               std::vector<std::string> buttons, AnswerCallback answer) {
  return Show(Content{title, message, std::move(buttons), 0}, std::move(answer));
}

AlertDialog* AlertDialog::Show(Content content, AnswerCallback answer) {
  // The texts have to be loaded before the default caption is looked up.
  LoadServicesTexts();
  if (content.buttons.empty()) content.buttons.push_back(Localization::Get("gs_ok"));
  if (content.buttons.size() > kMaxButtons) {
    Log::Warning("Alert '" + content.title + "': " + std::to_string(content.buttons.size()) +
                 " buttons asked for, " + std::to_string(kMaxButtons) + " shown");
    content.buttons.resize(kMaxButtons);
  }
  const int count = static_cast<int>(content.buttons.size());
  // Clamped once the count is final, so an index of a dropped button moves to the last one kept.
  // The count is at least 1 here, so the range is valid.
  content.cancelButton = std::clamp(content.cancelButton, 0, count - 1);

  std::vector<std::string> lines = WrapLines(content.message, kMessageFont, kMaxWidth - 2 * kSideMargin);
  if (lines.size() > kMaxLines) {
    lines.resize(kMaxLines);
    lines.back() += "…";
  }
  float textWidth = 0;
  for (const std::string& l : lines) textWidth = std::max(textWidth, LineWidth(l, kMessageFont));
  // Every button as wide as the longest caption needs, and the dialog wide enough for the row.
  float buttonWidth = kMinButtonWidth;
  for (const std::string& caption : content.buttons) {
    buttonWidth = std::max(buttonWidth, LineWidth(caption, kCaptionFont, true) + kCaptionPadding);
  }
  const float rowNeeded = count * std::min(buttonWidth, kMaxButtonWidth) + (count - 1) * kButtonGap;
  const float width = std::clamp(std::max(textWidth, rowNeeded) + 2 * kSideMargin, kMinWidth, kMaxWidth);
  // The row may still be too wide after the clamp. Three buttons of 300 need 940 + 120 = 1060, the
  // dialog stops at 1000, and each button shrinks to (1000 - 120 - 40) / 3 = 280.
  buttonWidth = std::min({buttonWidth, kMaxButtonWidth,
                          (width - 2 * kSideMargin - (count - 1) * kButtonGap) / static_cast<float>(count)});
  const float messageHeight = static_cast<float>(lines.size()) * kLineHeight;
  const float height = panel_style::kTitleBarHeight + kGap + messageHeight + kGap + kButtonHeight + kGap;

  ServicesPanel::Options frame;
  frame.name = kObjectName;
  frame.width = static_cast<int>(width);
  frame.height = static_cast<int>(height);
  frame.titleText = content.title;
  frame.backButton = false;
  ServicesPanel* panel = ServicesPanel::Create(frame);
  auto* self = panel->gameObject()->AddComponent<AlertDialog>();
  self->answer_ = std::move(answer);
  self->buttonCount_ = count;

  // Positions count from the panel's centre with y upwards. This is the message's upper edge; the
  // label is placed by its middle, half its height lower.
  const float top = height / 2 - panel_style::kTitleBarHeight - kGap;
  UILabel* message =
      PanelLabel(panel->body, "Message", {0, top - messageHeight / 2}, static_cast<int>(width) - 40,
                 kMessageFont, panel_style::kText, panel->depth + 2);
  message->height = static_cast<int>(messageHeight) + 8;
  message->text = Joined(lines);

  const float rowWidth = count * buttonWidth + (count - 1) * kButtonGap;
  const float buttonY = -height / 2 + kGap + kButtonHeight / 2;
  UIButton* last = nullptr;
  for (int i = 0; i < count; ++i) {
    // Two buttons of 160 make a row of 340, with centres at -90 and 90.
    const float x = -rowWidth / 2 + buttonWidth / 2 + i * (buttonWidth + kButtonGap);
    // The last button is the confirming one: it gets the stronger colour here and the focus after
    // the loop.
    const bool confirming = i == count - 1;
    Ref<AlertDialog> ref(self);
    UIButton* b =
        PanelButton(panel->body, "Button" + std::to_string(i), {x, buttonY}, {buttonWidth, kButtonHeight},
                    confirming ? panel_style::kButton : panel_style::kButtonQuiet, "", content.buttons[i],
                    panel->depth + 2, [ref, i] {
                      if (AlertDialog* d = ref.Get()) d->Choose(i);
                    });
    // The frame has no back button of its own, so the modal is given the cancel choice as its back
    // button.
    if (i == content.cancelButton) panel->gameObject()->GetComponent<UIModal>()->backButton = b;
    last = b;
  }
  InputDevices::SetFocus(last);
  return self;
}

void AlertDialog::Choose(int button) {
  // When two buttons are pressed in quick succession, the first one counts.
  if (answered_) return;
  answered_ = true;
  if (auto* panel = gameObject()->GetComponent<ServicesPanel>()) panel->Close();
  // The callback is moved out of the component before it runs, so it doesn't depend on the dialog
  // staying alive. It comes after Close, and an empty one is skipped.
  if (AnswerCallback answer = std::move(answer_)) answer(button);
}

}  // namespace kelpa
