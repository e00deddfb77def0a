#include "camera/cam_teahupoo.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace kelpa {
namespace {

constexpr float kAfterRideAboveTube =
    7;  // after the ride the target stands this far in front of tubeLimitMax
constexpr float kAfterRideTubeT = 2;
constexpr float kAfterRideT = 5;
constexpr float kTubeMarkerYScale = 0.8f;
constexpr float kLagX = 5;  // the tube view counts as lagging beyond this along X
constexpr float kFollowT = 1.5f;
constexpr float kTubeMoveTimeAfterFollow = 2.5f;

}  // namespace

void CamTeahupoo::CamUpdate() {
  if (!playerPhysic) return;
  const CamView pp = Subject();
  if (AfterRide()) {
    MoveTowards(AfterRideTarget(pp.tubeLimitMax + kAfterRideAboveTube),
                pp.tube != 0 ? kAfterRideTubeT : kAfterRideT);
    LookAtLastPos();
    return;
  }
  if (!InTube()) {
    Vec3 target = FollowTarget();
    target.z = std::max(target.z, pp.tubeLimitMax);
    MoveTowards(target, kFollowT);
    LookAtSurfer();
    tubeCamMoveTime = kTubeMoveTimeAfterFollow;
    return;
  }
  const Vec3 target = TubeTarget(kTubeMarkerYScale);
  // One unit of smoothing time per second: faster while lagging, slower again once close.
  if (std::fabs(transform().Position().x - SurferPos().x) > kLagX) {
    tubeCamMoveTime = std::max(tubeCamMoveTime - Dt(), kTubeMoveTimeMin);
  } else {
    tubeCamMoveTime = std::min(tubeCamMoveTime + Dt(), kTubeMoveTimeMax);
  }
  MoveTowards(target, tubeCamMoveTime);
  LookAtSurfer();
}

}  // namespace kelpa
