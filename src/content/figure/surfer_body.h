#pragma once
// The four riders behind the roster's `body` numbers 0..3: build, skin, hair and board colours.
// Lengths are in scene units (metres); body 0 stands about 1.8 tall.

#include "platform/core/math.h"

namespace kelpa {

enum class SurferHair {
  Short,  // cropped, ears free
  Long,   // down to the shoulders
  Buzz,   // close shave
  Bun,    // tied up at the back of the crown
};

struct SurferBody {
  float height = 1;     // scales every length
  float shoulders = 1;  // width of chest and shoulders
  float girth = 1;      // thickness of trunk and limbs
  SurferHair hair = SurferHair::Short;
  Color skin;
  Color hairColor;
  Color board;  // the board's stripes and tinted bottom
};

constexpr int kSurferBodyCount = 4;

// Body 0..3; anything else logs a warning and gives body 0.
const SurferBody& SurferBodyFor(int body);

}  // namespace kelpa
