/*
 * Turns tour numbers into the short strings that menus print. The functions keep no state of their
 * own: the tour order comes from Global and the names from Localization, while MoneyText and
 * SeasonPlaceText build on GroupedNumber and Standings.
 */
#include "frontend/tour_text.h"

#include <algorithm>

#include "frame/global.h"
#include "platform/ui/localization.h"

namespace kelpa {

std::string TourStopText(int spotNo) {
  for (int i = 0; i < Global::SPOT_COUNT; ++i) {
    if (Global::stageNo[static_cast<size_t>(i)] == spotNo) {
      return std::to_string(i + 1) + "/" + std::to_string(Global::SPOT_COUNT);
    }
  }
  return "-";
}

std::string SpotName(int spotNo) {
  if (spotNo < 0 || spotNo >= Global::SPOT_COUNT) return "";
  return Localization::Get("tour_spot" + std::to_string(spotNo));
}

std::string GroupedNumber(int n) {
  // Widened before the sign is dropped, because the lowest int has no positive counterpart in int.
  std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : static_cast<long long>(n));
  // Works from the right, so a comma already set does not shift the places still to come: 1234567
  // gets one at 4, then at 1, giving 1,234,567.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<size_t>(at), ",");
  return (n < 0 ? "-" : "") + digits;
}

std::string MoneyText(int amount) {
  const std::string grouped = GroupedNumber(amount);
  // Moves the minus ahead of the dollar sign: -1500 is grouped as -1,500 and becomes -$1,500.
  return amount < 0 ? "-$" + grouped.substr(1) : "$" + grouped;
}

std::vector<Surfers> Standings(std::vector<Surfers> roster) {
  std::stable_sort(roster.begin(), roster.end(), [](const Surfers& a, const Surfers& b) {
    return a.points != b.points ? a.points > b.points : a.index < b.index;
  });
  return roster;
}

std::string SeasonPlaceText(const std::vector<Surfers>& roster, int index) {
  const std::vector<Surfers> ranked = Standings(roster);
  const bool anyPoints =
      std::any_of(ranked.begin(), ranked.end(), [](const Surfers& s) { return s.points > 0; });
  for (size_t i = 0; i < ranked.size(); ++i) {
    if (ranked[i].index != index) continue;
    // With no points won the order is just roster order, so no place is given.
    return anyPoints ? std::to_string(i + 1) + "/" + std::to_string(ranked.size()) : "-";
  }
  return "-";
}

}  // namespace kelpa
