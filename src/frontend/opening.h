#pragma once
// The attract demo "Opening" shown after the launch logos (and again after the ending or a game
// over): a surfer rides a wave while the wave sound goes from muffled to open, and any press goes
// on to the title. The ride itself (the surfer's and this object's motion along X, the camera)
// is the scene's animation; this component reacts to where they are.
//
// Fixed clock: the positions are looked at once per fixed step, and nothing is looked at while a
// scene fade runs (the fade-in from the launch screen included).

#include <cstdint>

#include "platform/core/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kelpa {

class Opening : public ComponentT<Opening> {
 public:
  static constexpr float kOpenSoundX = 40;  // this object past it: the open wave sound takes over
  static constexpr float kAccelX = 15;      // the surfer from here to kSpitX: "AccelTrigger"
  static constexpr float kSpitX = 29;       // the surfer past it: the tube's spray and its sound

  Ref<GameObject> surfer;  // "Surfer"
  Ref<GameObject> blow;    // "Blow", the spray's particles
  Ref<Animator> anim;      // of "Surfer/kaito_trunks"
  bool seSet = false;      // the open wave sound has been started
  bool spitSet = false;    // the spit sound has been played

  // Scene start: the objects, the stored settings, the muffled wave sound, the game services.
  void Start() override;
  void FixedUpdate() override;

  // A press skips the demo: the muffled sound fades out over 1 s, then DemoFinishing. Ignored
  // while a fade runs.
  void DemoCancel();
  // The open wave sound fades out over 2 s and the title fades in (white, 2 s out, 1 s in).
  // Ignored while a fade runs.
  void DemoFinishing();

 private:
  uint64_t presses_ = 0;  // the input devices' press count last looked at
};

}  // namespace kelpa
