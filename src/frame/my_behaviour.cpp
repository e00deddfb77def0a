/*
 * Gates the engine's frame and fixed-step calls behind one flag that SetPause sets together with
 * the time scale.
 */
#include "frame/my_behaviour.h"

#include "platform/core/time.h"

namespace kelpa {

bool MyBehaviour::Pause = false;

void MyBehaviour::SetPause(bool p) {
  Time::SetTimeScale(p ? 0.0f : 1.0f);
  Pause = p;
}

void MyBehaviour::FixedUpdate() {
  if (!Pause) MyFixedUpdate();
}

void MyBehaviour::Update() {
  if (!Pause) MyUpdate();
}

}  // namespace kelpa
