#pragma once
// The native alert dialog, as an in-game modal panel over everything: a title, a message (line
// breaks kept, long lines wrapped, Japanese too) and one to three buttons in a row. The answer
// callback gets the index of the button taken; Esc and the pad's East button take the cancel
// button, and the keyboard and pad focus starts on the last one (the confirming answer).

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace kelpa {

class AlertDialog : public ComponentT<AlertDialog> {
 public:
  static constexpr const char* kObjectName = "Alert";
  static constexpr int kMaxButtons = 3;

  using AnswerCallback = std::function<void(int button)>;

  struct Content {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  // none: one "OK"; more than kMaxButtons: the first ones
    int cancelButton = 0;              // the answer of Esc and East
  };

  static AlertDialog* Show(Content content, AnswerCallback answer = {});
  static AlertDialog* Show(const std::string& title, const std::string& message,
                           std::vector<std::string> buttons = {}, AnswerCallback answer = {});

  // Closes the dialog with that answer (what a tap on the button does).
  void Choose(int button);
  int ButtonCount() const { return buttonCount_; }

  // The message cut into lines that fit `maxWidth` design pixels at `fontSize`: at its line breaks,
  // then at blanks, and between any two characters of text with no blanks (Japanese).
  static std::vector<std::string> WrapLines(const std::string& message, int fontSize, float maxWidth);

 private:
  AnswerCallback answer_;
  int buttonCount_ = 0;
  bool answered_ = false;
};

}  // namespace kelpa
