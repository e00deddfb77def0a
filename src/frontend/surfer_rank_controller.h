#pragma once
// The season's ranking after a tour stop (scene "SurferRank"): the sixteen surfers by points, the
// player's row glowing. After Pipeline it records the player's final place and, for first place,
// crowns the world champion. A tap moves the slot on to the next stop (a new season after
// Pipeline), draws it and saves the slot, then goes to the world map, or to the ending after a
// world title. A save that fails is reported to the player; the slot keeps its previous save.
//
// Objects it fills under "UI Root": "SurferRank1".."SurferRank16" (each with a RankData),
// "Fireworks", "applause" and "WorldChamp" (shown for a world title only).

#include <array>
#include <string>

#include "competition/surfers_manager.h"
#include "platform/core/component.h"

namespace kelpa {

class SurferRankController : public ComponentT<SurferRankController> {
 public:
  static constexpr int kRows = SurfersManager::kSurferCount;
  static constexpr std::array<int, 16> arrayTargetNum = {9, 9, 0, 9, 2, 9, 9, 9, 9, 1, 9, 9, 9, 3, 9, 9};
  static constexpr std::array<const char*, 4> ChampAchievementNames = {
      "KaitoWorldChampion", "TaviWorldChampion", "NilsWorldChampion", "RubenWorldChampion"};

  std::array<GameObject*, kRows> rankArray{};  // the rows, first place first
  bool worldChamp = false;

  // The spot after spotNo in a season (0 -> 5 -> 1 -> 2 -> 6 -> 3 -> 4); -1 after the last.
  static int NextSpot(int spotNo);

  void Start() override;
  void OnNext();

 private:
  bool movedOn_ = false;  // the slot has been moved on to the next stop
  void GoOn();
};

}  // namespace kelpa
