#pragma once
// Pieces the spot wave sets share: taking the chosen variant as the template, laying out
// segments of unequal width, and the segment look-up over cells of equal length.

#include <vector>

#include "wave/wave_point.h"

namespace kelpa {

class WaveMove;

namespace wave_sets {

// A copy of waves[variant] becomes the template of every segment. A missing variant is a
// content error: logged, and the scene's own wave stays.
void TakeVariant(const WavePoint& wp, int variant, GameObject*& rWave);

// The segment component of a wave object (the variants carry WaveMove or a subclass).
WaveMove* SegmentOf(GameObject* obj);

struct UnevenLayout {
  bool normalFirstEight = false;  // Peniche keeps its take-off zone at the normal width
  bool keepTemplateZ = false;     // Peniche lays its segments at the template's depth
  GameObject* spray = nullptr;    // copied onto every added segment when set
};

// Segments of half, normal and one and a half widths (scale in waveBuildScale), with one
// uniformWaveList entry per half width of length; then the joint array.
void LayUnevenSegments(WavePoint& wp, const UnevenLayout& layout);

// uniformWaveList[round(x / cellWidth)], the cell clamped to the list.
int LookUp(const std::vector<int>& list, float x, float cellWidth);

// Centre of the next segment: past the previous one's half width and then its own, on the side
// the wave runs to.
float NextCentre(bool left, float previousCentre, float previousHalfWidth, float halfWidth, float scale);

}  // namespace wave_sets
}  // namespace kelpa
