#pragma once
// One entry of the tour roster: who the surfer is, the stats the surfer set-up reads, the average
// score every computer ride is drawn around, and the standings of the current season. The roster
// file of a save slot holds these members in this order, under these names.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace kelpa {

// A text member of the save files: null until something sets it.
using SaveText = std::optional<std::string>;

struct Surfers {
  SaveText name;     // shown on boards, match-ups and rankings
  SaveText height;   // kept from the roster, not used
  SaveText weight;   // kept from the roster, not used
  SaveText country;  // shown on the ranking screen
  bool isGoofy = false;
  int agility = 0;
  int durability = 0;
  int power = 0;
  int technic = 0;
  int avgScore = 0;     // hundredths of a point (1000 = 10.00); base of all computer rides
  int body = 0;         // surfer model shown in the ride scene, 0..3
  SaveText playable;    // kept from the roster, not used
  int points = 0;       // tour points of the season
  int earnings = 0;     // prize money of the season
  int index = 0;        // permanent identity: position in the roster asset
  int rndIndex = 0;     // sort key of the draw, 0..1999
  SaveText wetColor;    // wetsuit colour name (SurfersManager::GetWetColor)
  SaveText pantsColor;  // board-shorts colour name (SurfersManager::GetPantsColor)

  // The name, or "" when never set.
  const std::string& nameText() const;

  // The first number outside the values the game runs with ("avgScore 5000 is outside 0..1000"), or
  // empty.
  std::string OutOfRange() const;

  nlohmann::ordered_json ToJson() const;
  // Members are matched by name; missing ones (and ones of the wrong type) keep their defaults.
  static Surfers FromJson(const nlohmann::ordered_json& object);
  // What makes object not an entry the game wrote (a member of the wrong type or out of range, or no
  // member at all); empty when it is good.
  static std::string Problem(const nlohmann::ordered_json& object);
};

}  // namespace kelpa
