#pragma once
// Per-spot scene values from data/spots.json: which wave class a ride scene carries, its segment
// counts and rates, the segment size, and the values the surfer and camera of the scene get.
// Read and validated once at start-up; a bad entry stops start-up with a message naming it.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace kelpa {

// The values the surfer on "Player" gets from its scene. The wave sets overwrite the heights and
// limits with those of the variant they pick.
struct SurferSpotValues {
  float waveHeightMax = 2.5f;
  float waveHeightMin = 1.8f;
  float tubeLimitMax = 0.8f;
  float tubeLimitMin = -0.1f;
  float pullOutZ = -5.0f;
  Vec3 start{20, 0.1f, 6};  // where "Player" waits for the wave (x mirrored for left-hand waves)
  float pitchDelta = 40;    // degrees per second the figure's pitch eases by
  float rollDelta = 120;    // degrees per second its lean eases by
  // Competition vests by round parity (even rounds, odd rounds).
  std::array<Color, 2> bibs{Color{1, 0.85f, 0.1f, 1}, Color{0.9f, 0.15f, 0.15f, 1}};
  float takeOffSpeed = 1.4f;     // paddle speed to stand up (0.17 a press)
  float takeOffWait = 1;         // seconds of settling after the take-off
  Vec3 waveVelocity{0, 1, -10};  // the face's push, units per second
  int tubeDepthLimit = 480;
  float scoreMagAerial = 1, scoreMagRipping = 1, scoreMagTuberide = 1, scoreMagFloater = 1;
};

// The maneuver line's trail on the face ("Line", ManeuverLine).
struct LineSpotValues {
  float updateInterval = 0.05f;  // seconds between new points
  float waveSpeed = 1.5f;        // the points' drift up the face, units per second
  int arrayLength = 40;          // points in the trail
};

struct CameraSpotValues {
  float limX = 3;                     // largest sideways offset of the riding camera
  float limZ = 8;                     // nearest Z of its target while following
  std::vector<Vec3> tubeCamPosition;  // Peniche: the side marker per wave variant
  // The side marker "SideCamPos" for a wave breaking right; without it, the surfer's start +
  // kSideCamOffset. The tube view takes its height and depth, so inside the barrel is best.
  std::optional<Vec3> sideCamPos;
  // The tube view's marker "TubeCamPos" for tubes ridden far along the wave. At x 0 the camera
  // sits behind the surfer whichever way the wave runs.
  std::optional<Vec3> tubeCamPos;
};

struct SpotConfig {
  std::string scene;  // ride scene name
  int spotNo = 0;
  std::string name;          // for messages
  std::string waveClass;     // WaveSnapper, WaveTeahupooNew, ...
  std::string segmentClass;  // WaveMove, WavePMove, WaveTMove
  int quantityLeft = 0;
  int quantityRight = 0;
  std::vector<float> waveSpeed;
  std::string segmentPreset;  // wave segment size preset ("snapper", "peniche", ...)
  std::vector<int> variants;  // preset variants of the spot wave sets (empty: one kind)
  float pushMargin = 0;       // informational; the push rules are the classes'
  SurferSpotValues surfer;
  CameraSpotValues camera;
  LineSpotValues line;
};

// The spots of one data file, in its order.
class SpotConfigs {
 public:
  // Loads and validates the file; on error returns false, keeps what was there and sets `error`
  // naming the entry.
  bool Load(const std::string& path, std::string* error);
  // The same from the file's text; path only names it in the error.
  bool Parse(std::string_view text, const std::string& path, std::string* error);
  bool LoadDefault(std::string* error);  // data/spots.json
  bool Loaded() const { return loaded_; }
  const std::vector<SpotConfig>& All() const { return spots_; }
  const SpotConfig* ForScene(std::string_view scene) const;  // case-insensitive

 private:
  std::vector<SpotConfig> spots_;
  bool loaded_ = false;
};

}  // namespace kelpa
