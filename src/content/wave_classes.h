#pragma once
// The wave point and segment classes a spot may name in data/spots.json, each once: its name,
// the joints its recipes need, and how a scene adds it.

#include <array>
#include <string_view>

namespace kelpa {

class GameObject;
class WaveMove;
class WavePoint;

struct WaveClass {
  std::string_view name;
  std::array<int, 2> minimumJoints;  // at least this many joints, by direction (left, right)
  WavePoint* (*add)(GameObject* obj);
};

struct SegmentClass {
  std::string_view name;
  WaveMove* (*add)(GameObject* obj);
};

// None for a name that is not a wave point or segment class.
const WaveClass* FindWaveClass(std::string_view name);
const SegmentClass* FindSegmentClass(std::string_view name);

}  // namespace kelpa
