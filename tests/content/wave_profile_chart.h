#pragma once
// A picture of the wave segment's cross-section at every stage, for tuning the shapes by eye.

#include <string>

#include "content/wave_mesh/wave_segment_mesh.h"

namespace kelpa {

// Writes a PNG: one panel per stage (hollow down the left: rest, 1, 2, 3, 4; mellow down the
// right: 0, 5, 6, 7, 8), each the middle column of the built mesh with that stage in full. Water
// is blue, white water white (faint where it hides under the water), the stage before in grey
// and the way there (25, 50, 75 %) in thin dark lines; stage 2 shows a crouched surfer for
// scale. Returns false when the file cannot be written.
bool WriteWaveProfileChart(const WaveSegmentParams& params, const std::string& png);

// Shape kind K on its way in: six panels at progress 0, 20, .. 100, the stage before in grey.
bool WriteWaveTransitionChart(const WaveSegmentParams& params, int kind, const std::string& png);

// Every column of one segment whose -X joint shows kind `leftKind` in full and whose +X joint
// shows `rightKind` (-1: not started), left to right then down: how the falloff blends the two.
bool WriteWaveSeamChart(const WaveSegmentParams& params, int leftKind, int rightKind, const std::string& png);

}  // namespace kelpa
