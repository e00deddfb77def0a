#pragma once
// The season's standings (scene "TourRank", the title's ranking button): the sixteen surfers of a
// tour by points, the player's row marked. It shows the open slot (Global::saveSlotNo) when that
// holds a tour, else the last slot of the slot screen that does; with none, an empty state. It only
// reads the slot's files: the running game is left as it is.
//
// Objects it fills: "Heading" (whose tour), "Rows/Row1".."Rows/Row16" each with "Place", "Name",
// "Country", "Points" and "Mark" (shown on the player's row only), and "Empty" (shown in place of
// "Rows" when no slot has a tour). A missing one is skipped.

#include "competition/surfers_manager.h"
#include "platform/core/component.h"

namespace kelpa {

class TourRank : public ComponentT<TourRank> {
 public:
  static constexpr int kRows = SurfersManager::kSurferCount;

  int slotNo = -1;  // the slot shown (0-based); -1 with none

  void Start() override;
  void OnBack();

 private:
  void ShowStandings(const SlotFiles& files);
  void ShowEmpty();
};

}  // namespace kelpa
