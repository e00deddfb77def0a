#pragma once
// Controller of the start-up scene: brings up the platform's services, and once the start-up
// sequence has ended moves on to the opening scene. It also logs the first touch of each frame,
// a diagnostic of the touch screen.
//
// Touches reach it through OnTouch, which the input-device layer calls with the phase of the
// first finger on the screen; a frame with no call writes no line.

#include "platform/core/component.h"

namespace kelpa {

class GameController : public ComponentT<GameController> {
 public:
  static constexpr int TOUCH_BEGAN = 0;
  static constexpr int TOUCH_MOVED = 1;
  static constexpr int TOUCH_ENDED = 2;

  bool init = false;      // the first frame has run
  bool finished = false;  // the start-up sequence has ended; the next frame leaves the scene

  // The first touch's phase in this frame (one of TOUCH_*); later calls in the frame are ignored.
  static void OnTouch(int phase);

  // Called by the start-up scene when its sequence ends.
  void OnFinished();

  // At creation: the services kit.
  void Awake() override;
  // Every frame: the game services on the first, the move to "Opening", the touch line.
  void Update() override;

 private:
  static inline int touchPhase = -1;  // -1: no touch reported since the last frame
};

}  // namespace kelpa
