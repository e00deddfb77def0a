#pragma once
// The members of a script's `dump`, one function each, in the order the file lists them. A member
// whose object does not exist in the running scene is null.

#include <nlohmann/json.hpp>

namespace kelpa {

class DumpSections {
 public:
  using Json = nlohmann::ordered_json;

  static Json Scene();   // the active scene's name
  static Json Frame();   // frames run
  static Json Time();    // game seconds
  static Json Global();  // every field of Global by its name
  static Json Timer();   // the heat clock
  static Json Score();   // the score board
  static Json Roster();  // surfers of the tour and their play data
  static Json Wave();    // the wave of the ride
  static Json Surfer();  // the player's surfer
  static Json Texts();   // every active label: its path from the root -> its text

  // One object with every member above.
  static Json All();
};

}  // namespace kelpa
