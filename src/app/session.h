#pragma once
// What one run of kelpa was asked for that changes while it runs.

namespace kelpa {

struct Session {
  // The autopilot on the ride buttons: --bot at the start, then the script's `bot on|off`. The
  // autopilot reads it every step.
  bool bot = false;
};

}  // namespace kelpa
