#pragma once
// The ride-end blur on "Boke": told "StartBoke" when a ride's score is settled or a take-off fails,
// it raises the ride scene's blur weight to 1 over two seconds (presentation clock: per frame).
// Every ride scene is built afresh, so each ride starts sharp. Asked twice, both raises run and the
// blur comes in faster.

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/render/render_components.h"

namespace kelpa {

class BokeController : public ComponentT<BokeController> {
 public:
  static constexpr float kRate = 0.5f;  // weight per second: full after 2 s

  PostProcessVolume* volume = nullptr;  // on the same object
  float weight = 0;                     // kept with the volume's settings; not read

  void Start() override;
  void StartBoke();
  bool OnMessage(std::string_view name, int value) override;

 private:
  Routine TweenBoke();
};

}  // namespace kelpa
