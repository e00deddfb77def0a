#pragma once
// The opening demo's ride, played from keyframes of our own on the scene's clock: where along the
// wave the surfer is and how high on the face, what the figure does, and where the camera dolly
// (the "Opening" object, with "Main Camera" under it) stands. The surfer is set on the real wave's
// surface with a ray each frame, and the spray "Blow" is kept at the tube's hole behind him.
// At the end of the ride it calls `onEnd` once.
//
// Presentation clock: every frame in Update with the frame time (game time, so a pause holds it),
// after the wave's fixed steps of that frame have shaped and baked the segments under the surfer.

#include <functional>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "wave/wave_rider.h"

namespace kelpa {

class Animator;
class WavePoint;

// What the wave reads of the demo's surfer (the "Player" it looks for): where the surfer is, so
// the segments under it keep their collision surface up to date.
class DemoRider : public ComponentT<DemoRider>, public WaveRider {};

class DemoRide : public ComponentT<DemoRide> {
 public:
  static constexpr float kLength = 13.1f;  // s from the start to the end of the ride

  Ref<GameObject> surfer;   // "Surfer"; its child "kaito_trunks" is the figure
  Ref<GameObject> camera;   // "Main Camera", under this object
  Ref<GameObject> blow;     // "Blow"
  Ref<GameObject> rider;    // "Player" with the DemoRider
  Ref<WavePoint> wave;      // the wave point, for the barrel's place
  float waveHeight = 3.6f;  // of the segment preset: the face heights of the keyframes are fractions of it
  std::function<void()> onEnd;

  void Start() override;
  void Update() override;

  float time() const { return time_; }

 private:
  void Place(float t, float dt);
  void Pose(float t);
  float TubeHoleX(float surferX) const;

  float time_ = 0;
  int nextCue_ = 0;
  bool ended_ = false;
  Vec3 lastPos_{0};
  bool placed_ = false;
  Vec3 up_{0, 1, 0};
};

}  // namespace kelpa
