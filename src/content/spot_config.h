#pragma once
// Per-spot scene values from data/spots.json: which wave class a ride scene carries, its segment
// counts and rates, the segment size, and the values the surfer and camera of the scene get.
// Read and validated once at start-up; a bad entry stops start-up with a message naming it.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace kelpa {

struct SurferSpotValues {
  float waveHeightMax = 2.5f;
  float waveHeightMin = 1.8f;
  float tubeLimitMax = 0.8f;
  float tubeLimitMin = -0.1f;
  float pullOutZ = -5.0f;
  Vec3 start{20, 0.1f, 6};  // where "Player" waits for the wave (x mirrored for left-hand waves)
};

struct SpotConfig {
  std::string scene;         // ride scene name
  int spotNo = 0;
  std::string name;          // for messages
  std::string waveClass;     // WaveSnapper, WaveTeahupooNew, ...
  std::string segmentClass;  // WaveMove, WavePMove, WaveTMove
  int quantityLeft = 0;
  int quantityRight = 0;
  std::vector<float> waveSpeed;
  std::string segmentPreset;           // wave segment size preset ("snapper", "peniche", ...)
  std::vector<int> variants;           // preset variants of the spot wave sets (empty: one kind)
  float pushMargin = 0;                // informational; the push rules are the classes'
  SurferSpotValues surfer;
};

class SpotConfigs {
 public:
  // Loads and validates the file; on error returns false and sets `error` naming the entry.
  static bool Load(const std::string& path, std::string* error);
  static bool LoadDefault(std::string* error);
  static bool Loaded();
  static const std::vector<SpotConfig>& All();
  static const SpotConfig* ForScene(const std::string& scene);  // case-insensitive
  // Joints each wave class needs at least, by direction (left, right).
  static std::array<int, 2> MinimumJoints(const std::string& waveClass);
};

}  // namespace kelpa
