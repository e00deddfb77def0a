#pragma once
// One row of the season's ranking: country, name and points; the player's row glows.

#include <string>

#include "platform/core/component.h"
#include "platform/ui/ui_label.h"

namespace kelpa {

class RankData : public ComponentT<RankData> {
 public:
  UILabel* country = nullptr;  // "CountryBG/CountryName"
  UILabel* name = nullptr;     // "Name"
  UILabel* points = nullptr;   // "Points"

  void Awake() override;
  void SetRankData(const std::string& _country, const std::string& _name, int _points, bool player);
};

}  // namespace kelpa
