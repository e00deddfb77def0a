/*
 * Only X follows the target, so one at X 10 puts this object at 6.2; Y and Z hold from scene
 * start.
 */
#include "camera/side_cam_controller.h"

#include "platform/core/game_object.h"

namespace kelpa {
namespace {
constexpr float kBehindTargetX = 3.8f;
}  // namespace

void SideCamController::Start() {
  camPos = transform().Position();
}

void SideCamController::Update() {
  if (!target) return;
  camPos = Vec3(target->transform.Position().x - kBehindTargetX, camPos.y, camPos.z);
  transform().SetPosition(camPos);
}

}  // namespace kelpa
