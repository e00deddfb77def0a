#pragma once
// A picture of the surfer figure as it stands, for tuning its parts and poses by eye: three
// flat-shaded orthographic views side by side (from the toe side, from the nose, and a
// three-quarter view from above), textured with the parts' atlas colours, the water line in blue.

#include <string>

#include "platform/core/game_object.h"

namespace kelpa {

// Every mesh renderer of `figure` and its children, in the figure's own frame. False when the
// file cannot be written.
bool WriteSurferFigureChart(const GameObject& figure, const std::string& png);

}  // namespace kelpa
