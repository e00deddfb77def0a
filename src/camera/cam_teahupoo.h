#pragma once
// Teahupoo's riding camera: the riding camera's behaviours with a deeper after-ride framing, a
// lower tube marker, a tube view that speeds up while it lags more than 5 units behind the surfer
// and slows again once it is close, and a followed depth never inside the tube line.

#include "camera/cam_controller.h"

namespace kelpa {

class CamTeahupoo : public ComponentT<CamTeahupoo, CamController> {
 public:
  static constexpr float kTubeMoveTimeMin = 2;
  static constexpr float kTubeMoveTimeMax = 5;

  void CamUpdate() override;
};

}  // namespace kelpa
