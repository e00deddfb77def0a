/*
 * Reads and writes the clock of the current engine, looked up afresh on each call. Without an
 * engine a static idle clock answers, and values set then stay in that one.
 */
#include "platform/core/time.h"

#include "platform/core/engine.h"

namespace kelpa {
namespace {
Engine::Clock* K() {
  static Engine::Clock idle;
  Engine* e = Engine::Current();
  return e ? &e->clock() : &idle;
}
}  // namespace

float Time::deltaTime() {
  // In a fixed step the time scale only switches the step on or off: at scale 0.5 a 0.02 step
  // stays 0.02.
  return K()->inFixedStep ? K()->fixedDeltaTime * (K()->timeScale > 0 ? 1.0f : 0.0f) : K()->deltaTime;
}
float Time::unscaledDeltaTime() {
  return K()->inFixedStep ? K()->fixedDeltaTime : K()->unscaledDeltaTime;
}
float Time::time() {
  // Narrowing costs precision: near 100000 s, floats lie about 0.008 s apart.
  return static_cast<float>(K()->time);
}
double Time::timeAsDouble() {
  return K()->time;
}
float Time::unscaledTime() {
  return static_cast<float>(K()->unscaledTime);
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(K()->realtime);
}
double Time::realtimeSinceStartupAsDouble() {
  return K()->realtime;
}
float Time::fixedDeltaTime() {
  return K()->fixedDeltaTime;
}
float Time::timeScale() {
  return K()->timeScale;
}
void Time::SetTimeScale(float scale) {
  K()->timeScale = scale < 0 ? 0 : scale;
}
int Time::targetFrameRate() {
  return K()->targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
  K()->targetFrameRate = fps;
}
int64_t Time::frameCount() {
  return K()->frameCount;
}
bool Time::inFixedTimeStep() {
  return K()->inFixedStep;
}

}  // namespace kelpa
