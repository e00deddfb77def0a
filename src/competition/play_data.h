#pragma once
// The progress of one save slot. Its file holds these members in this order, under these names.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace kelpa {

struct PlayData {
  int surferNo = 0;          // index of the player's roster entry
  int freeLeft = 0;          // the slot's own boards; a new tour starts with 2
  int spot = 0;              // spot of the current tour stop
  int round = 0;             // round of the current tour stop
  int damage = 0;            // damage of the board in use, whole percent
  int year = 0;              // completed seasons
  int careerEarnings = 0;    // prize money up to the last finished tour stop
  int lastYearEarnings = 0;  // prize money of all finished seasons
  int lastRank = 0;          // final place of the last finished season, 1 first; 0 before any

  nlohmann::ordered_json ToJson() const;
  // Members are matched by name; missing ones (and ones of the wrong type) keep their defaults.
  static PlayData FromJson(const nlohmann::ordered_json& object);
  // What makes object not a slot the game wrote (a member of the wrong type or outside the values the
  // tour runs with, or no member at all); empty when it is good.
  static std::string Problem(const nlohmann::ordered_json& object);
};

}  // namespace kelpa
