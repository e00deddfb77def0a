#pragma once
// Frame and step timing of the running engine. During FixedUpdate, deltaTime() is the fixed step.

#include <cstdint>

namespace kelpa {

class Time {
 public:
  static float deltaTime();          // scaled frame time (the fixed step inside FixedUpdate)
  static float unscaledDeltaTime();  // frame time before the time scale
  static float time();               // game time: sum of scaled frame times
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();  // follows the virtual frames under the virtual clock
  static double realtimeSinceStartupAsDouble();
  static float fixedDeltaTime();  // 0.02 s
  static float timeScale();
  static void SetTimeScale(float scale);
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static int64_t frameCount();  // frames started so far
  static bool inFixedTimeStep();
};

}  // namespace kelpa
