#pragma once
// The launch screen's timeline: the maker's logo rises and fades in, holds and fades out, then
// `splash->MakoEnd()` shows the product logo, which settles in and holds; at the end
// `controller->OnFinished()` moves on to the opening demo. Any press of the player (a key, a
// pad button, the mouse, a finger) skips to that end at once: the controller's fade covers what
// is on screen, and the game services it brings up are started on its first frame either way.
//
// Presentation clock: every frame with the frame time.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kelpa {

class GameController;
class Splash;

class LaunchSequence : public ComponentT<LaunchSequence> {
 public:
  static constexpr float kMakerIn = 0.45f;    // s: the maker's logo fades in
  static constexpr float kMakerEnd = 1.45f;   // s: its animation has ended (faded out again)
  static constexpr float kMakerOut = 0.4f;    // s of fading out before kMakerEnd
  static constexpr float kProductIn = 0.55f;  // s: the product logo settles in after kMakerEnd
  static constexpr float kEnd = 2.9f;         // s: the sequence ends

  Ref<GameObject> maker;    // the maker's logo ("makopresents")
  Ref<GameObject> product;  // the product logo ("UI Root (3D)/KELPA")
  Ref<Splash> splash;
  Ref<GameController> controller;

  void Start() override;
  void Update() override;

  float time() const { return time_; }
  bool finished() const { return finished_; }

 private:
  void Show(float t);
  void Finish();

  float time_ = 0;
  bool makerEnded_ = false;
  bool finished_ = false;
  uint64_t presses_ = 0;
};

}  // namespace kelpa
