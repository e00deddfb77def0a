#pragma once
#include "content/spot_config.h"

namespace kelpa {

class GameObject;

// The surfer of a ride scene, with the spot's values from data/spots.json:
//   "Player"       kinematic Rigidbody, disabled BoxCollider, PlayerPhysic; the figure is made
//                  under it when the scene starts, from the template of the roster's body
//     "brokenboard"  the board in two ("surfboard_front", "surfboard_rear"); built shown so the
//                    surfer finds it, and hidden by it at the start
//     "Spray"        the board's spray (ParticleSystem), stopped until the surfer plays it
//   "surfer0".."surfer3"  the figure templates, inactive
//   "Line"         the maneuver line (LineRenderer), off until the take-off
// Returns "Player". Build it before the wave point wakes (any time while the scene is built).
GameObject* BuildRideSurfer(const SpotConfig& spot);

}  // namespace kelpa
