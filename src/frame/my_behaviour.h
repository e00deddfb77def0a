#pragma once
// Base of every simulation object of a ride (wave, surfer, input, gauges). The engine's per-frame
// and per-step calls reach the derived class only while the game is not paused, so one switch
// freezes the whole ride while menus and the camera keep running.
//
// Concrete classes derive as `class WavePoint : public ComponentT<WavePoint, MyBehaviour>`.

#include "platform/core/component.h"

namespace kelpa {

class MyBehaviour : public Component {
 public:
  // Time scale first (0 paused, exactly 1 running), then the flag.
  static void SetPause(bool p);

  // Tests only: the game learns of a pause through the time scale and by not being called.
  static bool PausedForTests() { return Pause; }

  void FixedUpdate() final;
  void Update() final;

  // Every rendered frame while not paused.
  virtual void MyUpdate() {}
  // Every fixed step of 0.02 s while not paused.
  virtual void MyFixedUpdate() {}

 private:
  static bool Pause;
};

}  // namespace kelpa
