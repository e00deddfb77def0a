#pragma once
// The rating prompt on the world map: the store's rating dialog as an in-game panel, in Japanese
// or English by the interface language. First the player picks a rating; a low one offers to send
// feedback instead, a high one the store page. Once answered with rate or refuse it never asks
// again ("RateThisApp"); postpone and feedback let it ask at a later visit.

#include <string>

namespace kelpa {

class Rate {
 public:
  enum Action { Refuse = 0, Postpone = 1, Feedback = 2, RateNow = 3 };

  // The dialog's texts; "$PRODUCT_NAME" is filled in with the game's name.
  struct Content {
    std::string title, message, lowRatingMessage, highRatingMessage;
    std::string postponeButton, refuseButton, rateButton, cancelButton, feedbackButton;
  };
  static constexpr const char* kProductName = "KELPA Pro Surf";

  static Content ContentFor(const std::string& language);
  static void PopUp();
  static void RatingCallback(int action);
};

}  // namespace kelpa
