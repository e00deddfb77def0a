#pragma once
// Small scenes of the end-to-end tests, registered by kelpa_e2e next to nothing of the game:
//   "Launch"     where a run without --scene starts: a title label
//   "E2EStart"   buttons that count taps, follow press and release, stay disabled, and one that sets
//                Global fields and loads "E2ESecond"
//   "E2ESecond"  a nested label a routine changes after 1.5 game seconds, an inactive and a disabled
//                label (neither is dumped), and a button that asks the engine to quit

namespace kelpa::e2e {

void RegisterScenes();

}  // namespace kelpa::e2e
