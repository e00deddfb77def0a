#pragma once
// Cross-section of the wave segment in the Y-Z plane, one per breaking stage. Every stage has the
// same rows in the same order (front flat, face, lip, crest, back), so subtracting two stages row
// by row gives a blend-shape delta that moves each point along a sensible path.

#include <vector>

#include "content/wave_mesh/wave_segment_mesh.h"

namespace kelpa {

struct WaveProfile {
  // Water rows from the front edge (z = +front) to the back edge (z = -back); (z, y) in units.
  std::vector<Vec2> points;
  std::vector<Vec2> normals;  // unit, (z, y), out of the water
  // White-water rows, front to back, in two strips: the face strip, then from foamBreak the lip
  // strip (whose first row lies on the face strip's last once the foam shows).
  std::vector<Vec2> foamPoints;
  std::vector<Vec2> foamNormals;
  // Per white-water row, 0 where it hides or just surfaces to 1 well inside the sheet: how solid
  // it is drawn, so the sheet thins out where it comes out of the water instead of ending at a line.
  std::vector<float> foamFade;
  int foamBreak = 0;
};

constexpr int kWaveRestStage = -1;

// Stage -1 is the rest swell, 0..8 the shape kinds.
WaveProfile BuildWaveProfile(const WaveSegmentParams& params, int stage);

}  // namespace kelpa
