/*
 * Runs a rating prompt of two dialogs and acts on the final answer. PopUp chooses the texts and
 * its callback carries a copy of them into AskAfterRating. Either dialog ends in RatingCallback,
 * which stores the answer or opens a link. Between the steps the choice travels as a button index,
 * counted from 0 in list order.
 */
#include "frontend/rate.h"

#include "frame/stored_keys.h"
#include "platform/services/alert_dialog.h"
#include "platform/services/links.h"
#include "platform/ui/localization.h"

namespace kelpa {
namespace {

std::string Filled(std::string text) {
  const std::string placeholder = "$PRODUCT_NAME";
  // The search resumes at the start of the text just put in, so the product name must not contain
  // the placeholder, or the loop would not end.
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
    text.replace(at, placeholder.size(), Rate::kProductName);
  }
  return text;
}

// The second step, after a rating: feedback for a low one, the store for a high one.
void AskAfterRating(const Rate::Content& c, bool high) {
  const std::string middle = high ? c.postponeButton : c.cancelButton;
  const std::string last = high ? c.rateButton : c.feedbackButton;
  AlertDialog::Content dialog{
      c.title, high ? c.highRatingMessage : c.lowRatingMessage, {c.refuseButton, middle, last}, 1};
  // Index 0 refuses, 2 acts on the rating and anything else postpones, so "Cancel" after a low
  // rating lets the prompt return later.
  AlertDialog::Show(dialog, [high](int button) {
    if (button == 0) return Rate::RatingCallback(Rate::Refuse);
    if (button == 2) return Rate::RatingCallback(high ? Rate::RateNow : Rate::Feedback);
    Rate::RatingCallback(Rate::Postpone);
  });
}

}  // namespace

Rate::Content Rate::ContentFor(const std::string& language) {
  Content c;
  if (language == "ja") {
    c = {"$PRODUCT_NAMEを評価",
         "$PRODUCT_NAMEは星いくつですか?",
         "申し訳ありません。問題点をフィードバックしていただけますか?",
         "ありがとうございます！ストアでの評価をお願いします",
         "また後で",
         "表示しない",
         "ストアへ",
         "キャンセル",
         "送る"};
  } else {
    c = {"Rate $PRODUCT_NAME",
         "How would you rate $PRODUCT_NAME?",
         "That's bad. Would you like to give us some feedback instead?",
         "Awesome! Let's do it!",
         "Not Now",
         "Don't Ask Again",
         "Rate Now!",
         "Cancel",
         "Send Feedback"};
  }
  // Button captions are not filled in, so a placeholder written there would show as it stands.
  for (std::string* s : {&c.title, &c.message, &c.lowRatingMessage, &c.highRatingMessage}) *s = Filled(*s);
  return c;
}

void Rate::PopUp() {
  const Content c = ContentFor(Localization::Language());
  // The stars of the store's dialog, as two answers: a low and a high rating.
  AlertDialog::Content dialog{c.title, c.message, {c.postponeButton, "★★", "★★★★★"}, 0};
  AlertDialog::Show(dialog, [c](int button) {
    if (button == 0) return RatingCallback(Postpone);
    // Five stars, button 2, is the high rating; two stars, button 1, the low one.
    AskAfterRating(c, button == 2);
  });
}

void Rate::RatingCallback(int action) {
  switch (action) {
    case RateNow:
      Stored::RateThisApp.Set(1);
      Stored::Commit();
      Links::Open("rate");
      break;
    case Feedback:
      Links::Open("support");
      break;
    case Refuse:
      Stored::RateThisApp.Set(1);
      Stored::Commit();
      break;
    default:
      break;
  }
}

}  // namespace kelpa
