#pragma once
#include <cstdint>

namespace kelpa {

// Identity of a live engine object (game object or component); never reused within a run.
using ObjectId = uint64_t;

}  // namespace kelpa
