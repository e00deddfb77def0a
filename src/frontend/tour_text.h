#pragma once
// How the menus write a tour's figures: the tour stop of a spot, the spot's name, prize money and a
// place in the season's standings.

#include <string>
#include <vector>

#include "competition/surfers.h"

namespace kelpa {

// "2/7": the spot's stop in the tour order of the season; "-" for a spot not on the tour.
std::string TourStopText(int spotNo);
// The spot's short name in the interface language (text "tour_spot" + spot number).
std::string SpotName(int spotNo);
// "12,500".
std::string GroupedNumber(int n);
// "$12,500".
std::string MoneyText(int amount);
// Entries of a roster ranked as the standings show them: points, highest first; equal points in
// roster order (index).
std::vector<Surfers> Standings(std::vector<Surfers> roster);
// "3/16": the place of the entry with that index in the standings; "-" before any points are won or
// when it is not in the roster.
std::string SeasonPlaceText(const std::vector<Surfers>& roster, int index);

}  // namespace kelpa
