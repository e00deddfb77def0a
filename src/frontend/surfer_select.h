#pragma once
// The surfer screen (scene "SurferSelect"): the four playable surfers. In the world tour choosing one
// starts the new tour in the slot reserved on the slot screen and goes to the world map; in the other
// modes it only picks the rider and goes on to the spot screen. Back returns to the title, freeing
// the reserved slot in the tour. A new tour that cannot be saved is played on after a notice.
//
// It writes the mode it was opened for into the label "Mode" (a missing one is skipped).

#include <array>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace kelpa {

class SurferSelect : public ComponentT<SurferSelect> {
 public:
  // Roster indices of the playable surfers, in the order of the screen.
  static constexpr int kKaito = 2;
  static constexpr int kNils = 4;
  static constexpr int kTavi = 9;
  static constexpr int kRuben = 13;
  static constexpr std::array<int, 4> kPlayable = {kKaito, kNils, kTavi, kRuben};

  std::vector<std::string> slotNames;  // the stored "SlotNames"
  int surferNo = kKaito;               // roster index of the chosen surfer

  void Start() override;

  void onKaito() { Choose(kKaito); }
  void onNils() { Choose(kNils); }
  void onTavi() { Choose(kTavi); }
  void onRuben() { Choose(kRuben); }
  void MoveToNextScene();
  void onBack();

 private:
  void Choose(int index);
  // The new tour, saved; false when its save could not be written.
  bool StartTour();
};

}  // namespace kelpa
