#pragma once
// Flashes each ride's score across the ride screen: the label slides in to the centre, stays a
// moment and slides out to the left. Sits on the scene object "BigScore" with its label (on the
// same object or below it); ride scoring sends it "ShowBigScore" with the score.

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kelpa {

class UILabel;

class BigScore : public ComponentT<BigScore> {
 public:
  static constexpr float kSlide = 0.5f;  // seconds of each slide
  static constexpr float kHold = 1.5f;   // seconds from the slide in to the slide out
  static constexpr float kOutX = -1000;  // off the screen to the left

  // Tour: "8.56"; other modes: the plain number. A new score restarts the sequence.
  void ShowBigScore(int score);

  // Scene start: the label is hidden (its x stays the scene's).
  void Start() override;
  bool OnMessage(std::string_view name, int value) override;

 private:
  UILabel* Label() const;
  Routine ShowRoutine(int score);
};

}  // namespace kelpa
