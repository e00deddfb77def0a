/*
 * Turns a finished ride into one line of text and keeps the tallies for the run's summary.
 * RideLog::Add updates the counters, builds the line with the help of the name tables and sends it
 * to the engine log; Summary reads the counters later and changes nothing. Maneuvers and airs both
 * arrive as bit sets and are decoded against fixed lists, so a bit without an entry stays out of
 * the text.
 */
#include "app/bot_log.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/core/log.h"
#include "surfer/player_physic.h"

namespace kelpa::bot {
namespace {

using PP = PlayerPhysic;

// The variety bits in their order, by name.
struct VarietyRow {
  // A mask, tested as it is, unlike AirRow::state, which is the position of a bit.
  int bit;
  const char* name;
};
constexpr std::array<VarietyRow, 12> kVariety = {{{PP::VARIETY_OFFTHELIP, "offthelip"},
                                                  {PP::VARIETY_TUBE, "tube"},
                                                  {PP::VARIETY_CUTBACK, "cutback"},
                                                  {PP::VARIETY_SLASHBACK, "slashback"},
                                                  {PP::VARIETY_AERIAL, "aerial"},
                                                  {PP::VARIETY_ALLEYOOP, "alleyoop"},
                                                  {PP::VARIETY_FLOATER, "floater"},
                                                  {PP::VARIETY_CURVINGTOPTURN, "curvingtopturn"},
                                                  {PP::VARIETY_REENTRY, "reentry"},
                                                  {PP::VARIETY_RODEO, "rodeo"},
                                                  {PP::VARIETY_KERRUPT, "kerrupt"},
                                                  {PP::VARIETY_SUSHIROLL, "sushiroll"}}};

struct AirRow {
  // Shifted into a mask by AirNames: a state of 3 is looked for as 1 << 3, the value 8.
  int state;
  const char* name;
};
constexpr std::array<AirRow, 11> kAirs = {{{PP::AIRSTATE_BASIC_FS, "basicfs"},
                                           {PP::AIRSTATE_BASIC_BS, "basicbs"},
                                           {PP::AIRSTATE_SPIN_FS, "spinfs"},
                                           {PP::AIRSTATE_SPIN_BS, "spinbs"},
                                           {PP::AIRSTATE_ALLEY_FS, "alleyfs"},
                                           {PP::AIRSTATE_ALLEY_BS, "alleybs"},
                                           {PP::AIRSTATE_BACKFLIP_FS, "backflip"},
                                           {PP::AIRSTATE_RODEO_BS, "rodeo"},
                                           {PP::AIRSTATE_KERRUPT_FS, "kerrupt"},
                                           {PP::AIRSTATE_SUSHIROLL, "sushiroll"},
                                           {PP::AIRSTATE_SUPERMAN, "superman"}}};
// Already a mask, and tested after the table, so "method" comes last among the airs.
constexpr int kMethodBit = 1 << PP::AIRSTATE_METHOD;

// Rounds to two decimals, 14.618 to "14.62"; snprintf cuts off whatever would not fit the buffer.
std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", s);
  return buf;
}

}  // namespace

// Counts over the same table as MoveNames, so kinds= agrees with the number of names in moves=.
int KindCount(int variety) {
  int n = 0;
  for (const VarietyRow& row : kVariety) n += (variety & row.bit) ? 1 : 0;
  return n;
}

std::string MoveNames(int variety) {
  std::string names;
  for (const VarietyRow& row : kVariety) {
    // The std::string is needed: the separator and the name are both char pointers, which cannot
    // be added.
    if (variety & row.bit) names += (names.empty() ? "" : "+") + std::string(row.name);
  }
  return names.empty() ? "none" : names;
}

std::string AirNames(int airs) {
  std::string names;
  auto add = [&names](const char* name) { names += (names.empty() ? "" : "+") + std::string(name); };
  for (const AirRow& row : kAirs) {
    if (airs & (1 << row.state)) add(row.name);
  }
  if (airs & kMethodBit) add("method");
  return names.empty() ? "none" : names;
}

// The style and hands texts must not be null. The cause is read only on a wipe-out, where it must
// not be null either, and an empty one is written as "other".
void RideLog::Add(const RideEnd& ride) {
  ++rides_;
  // Failed take-offs give no length, so they do not pull the median down.
  if (ride.takeoff) {
    ++takeoffs_;
    rideSeconds_.push_back(static_cast<float>(ride.seconds));
  }
  if (ride.wipeout) ++wipeouts_;
  lines_.push_back(
      "ride end: scene=" + ride.scene + " seed=" + std::to_string(ride.seed) + " hands=" + ride.hands +
      " style=" + ride.style + " kinds=" + std::to_string(KindCount(ride.variety)) +
      " moves=" + MoveNames(ride.variety) + " airs=" + AirNames(ride.airs) +
      " tube=" + Seconds(ride.longestTube) + " cause=" +
      (!ride.wipeout ? "none"
       : *ride.cause ? ride.cause
                     : "other") +
      " wave=" + std::to_string(ride.wave) + " direction=" + (ride.directionLeft ? "left" : "right") +
      " result=" + (ride.wipeout ? "wipeout" : "pullout") + " takeoff=" + (ride.takeoff ? "yes" : "no") +
      " seconds=" + Seconds(ride.seconds) + " score=" + std::to_string(ride.score));
  Log::Info(lines_.back());
}

std::string RideLog::Summary() const {
  if (rides_ == 0) return "";
  // A copy is sorted, which leaves the stored lengths in the order of the rides.
  std::vector<float> s = rideSeconds_;
  std::sort(s.begin(), s.end());
  float median = 0;
  if (!s.empty()) {
    // Four rides of 5, 8, 12 and 20 s give m = 2 and the mean of 8 and 12, so 10; with three rides
    // m = 1 is the middle one.
    const size_t m = s.size() / 2;
    median = s.size() % 2 ? s[m] : 0.5f * (s[m - 1] + s[m]);
  }
  // Divides by rides_, which the early return keeps from being 0; 2 of 3 gives "66.7%". The two
  // shares need not add up to 100, since a ride can stand up and still wipe out.
  auto share = [this](int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f%%", 100.0 * n / rides_);
    return std::string(buf);
  };
  return "bot summary: rides=" + std::to_string(rides_) + " takeoffs=" + std::to_string(takeoffs_) + " (" +
         share(takeoffs_) + ") median ride=" + Seconds(median) + " s wipeouts=" + std::to_string(wipeouts_) +
         " (" + share(wipeouts_) + ")";
}

}  // namespace kelpa::bot
