#pragma once
// The bot's report of the rides it watched: a "ride end: ..." line for each (see app/bot.h) and the
// run's summary.

#include <cstdint>
#include <string>
#include <vector>

namespace kelpa::bot {

// The maneuver kinds among a ride's variety bits.
int KindCount(int variety);
// "cutback+tube" for a ride's variety bits, in the bits' order; "none" without any.
std::string MoveNames(int variety);
// "basicfs+method" for a set of landed air kinds (bit 1 << airState), in the codes' order; "none".
std::string AirNames(int airs);

// A ride as it ended.
struct RideEnd {
  std::string scene;
  uint64_t seed = 0;
  const char* style = "";      // the --bot-style name
  const char* hands = "full";  // "human" under --bot-human
  int variety = 0;
  int airs = 0;           // the air kinds landed, bit 1 << airState
  float longestTube = 0;  // s, the longest tube visit
  int wave = 0;           // rides begun in this run, this one included
  bool directionLeft = false;
  bool wipeout = false;    // else pulled out
  const char* cause = "";  // the wipe-out's cause (PlayerPhysic::wipeOutCause)
  bool takeoff = false;    // stood up
  double seconds = 0;      // from the take-off to the end of the ride; 0 without a take-off
  int score = 0;
};

class RideLog {
 public:
  // Counts the ride and writes its line to the engine log.
  void Add(const RideEnd& ride);
  // The lines of the rides so far, in order.
  const std::vector<std::string>& lines() const { return lines_; }
  // "bot summary: ..." with the rides, the share of take-offs, the median ride and the share of
  // wipe-outs; empty when no ride ended.
  std::string Summary() const;

 private:
  int rides_ = 0;                   // rides that ended
  int takeoffs_ = 0;                // of them, stood up
  int wipeouts_ = 0;                // of them, ended in a wipe-out (failed take-offs included)
  std::vector<float> rideSeconds_;  // of the rides that stood up
  std::vector<std::string> lines_;
};

}  // namespace kelpa::bot
