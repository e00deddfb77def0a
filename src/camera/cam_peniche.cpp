#include "camera/cam_peniche.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "wave/surroundings/tube_spit.h"
#include "wave/wave_sets.h"

namespace kelpa {
namespace {

constexpr float kSideMarkerForwardZ = 1;  // the marker sits one unit in front of its scene value
constexpr float kStateInTube = 230;       // wave state above which a tube ride shows the tube view
constexpr float kSpitAfterTubeTime = 5;   // seconds in the tube before a spit can be armed
constexpr float kSpitSideSpeed = 0.17f;   // |vx| per step that arms it
constexpr float kSpitBlocked = 400;       // in a state this far on, the spit is disarmed instead
constexpr int kClosingFrom = 450;         // states 451..500: the section under the surfer closes
constexpr int kClosingTo = 500;
constexpr float kEndMargin = 12;  // the target stays this far short of the wave's end

constexpr float kOutTubeT = 2;
constexpr float kOutT = 4;
constexpr float kPaddleT = 3.5f;
constexpr float kPaddleSideX = 3;
constexpr float kPaddleForwardZ = 5;
constexpr float kTubeSideX = 1;
constexpr float kTubeAboveY = 0.3f;
constexpr float kTubeT = 2.5f;
constexpr float kTubeClosingT = 2;
constexpr float kNormalT = 2;

}  // namespace

void CamPeniche::Start() {
  CamController::Start();
  GameObject* blow = GameObject::Find("Blow");
  bj = blow ? blow->GetComponent<TubeSpit>() : nullptr;
  wpp = dynamic_cast<WavePeniche*>(wp);
  waveSize = wpp ? wpp->waveObjectNo : 0;
  if (sideCamPos) {
    if (waveSize >= 0 && waveSize < static_cast<int>(tubeCamPosition.size())) {
      sideCamPos->transform.SetPosition(tubeCamPosition[static_cast<size_t>(waveSize)] +
                                        Vec3(0, 0, kSideMarkerForwardZ));
    } else {
      Log::Warning("CamPeniche: no tubeCamPosition for wave variant " + std::to_string(waveSize));
    }
  }
  changeWaitTube = WaitTube;
}

void CamPeniche::CamUpdate() {
  if (!playerPhysic) return;
  const CamView pp = Subject();
  if (AfterRide()) {
    CamMoveOut();
    return;
  }
  if (pp.stage >= CamView::Stage::Riding) {
    if (static_cast<float>(pp.waveState) > kStateInTube && pp.tube != 0) {
      changeWaitTube = WaitTube;
      CamMoveTube();
    } else if (changeWaitTube > 0 && !pp.isWhiteWater) {
      CamMoveTube();
    } else {
      CamMoveNormal();
    }
    return;
  }
  // Paddling: beside the surfer on the marker's side, in front of the face.
  const Vec3 s = SurferPos();
  const Vec3 side = SidePos();
  MoveTowards({s.x < side.x ? s.x + kPaddleSideX : s.x - kPaddleSideX, side.y, side.z + kPaddleForwardZ},
              kPaddleT);
  LookAtSurfer();
}

void CamPeniche::CamMoveOut() {
  const Vec3 target = AfterRideTarget(6);
  if (Renewable(target)) targetPos = target;
  MoveToTarget(Subject().tube != 0 ? kOutTubeT : kOutT);
  LookAtLastPos();
}

void CamPeniche::CamMoveTube() {
  const CamView pp = Subject();
  changeWaitTube -= Dt();
  if (spitout == SPIT_NONE && pp.tubeTime > kSpitAfterTubeTime &&
      std::fabs(pp.surferVel.x) > kSpitSideSpeed) {
    spitout = SPIT_DUE;
    changeWaitTube = 0;
  }
  const Vec3 s = SurferPos();
  const Vec3 target(s.x < SidePos().x ? s.x + kTubeSideX : s.x - kTubeSideX, s.y + kTubeAboveY,
                    std::max(TubeLimitMin() - 1, s.z + 1));
  const bool closing = pp.waveState > kClosingFrom && pp.waveState <= kClosingTo;
  MoveTowards(target, closing ? kTubeClosingT : kTubeT);
  LookAtSurfer();
}

void CamPeniche::CamMoveNormal() {
  const CamView pp = Subject();
  if (spitout == SPIT_DUE) {
    if (static_cast<float>(pp.waveState) < kSpitBlocked) {
      spitout = SPIT_BLOWN;
      if (bj) bj->BlowSpit();
    } else {
      spitout = SPIT_NONE;
    }
  }
  StepSideOffset();
  const Vec3 s = SurferPos();
  const bool aerial = pp.stage == CamView::Stage::Airborne;
  if (aerial) {
    posY = std::max(s.y - 3, 0.5f);
  } else {
    if (camMode == FRONT) {
      posY += (s.y + 1 - posY) * Dt();
    } else {
      posY = SidePos().y + 1;  // the marker's height, not the surfer's
    }
    if (posY > pp.waveHeightMin && !pp.isWhiteWater) posY = pp.waveHeightMin;
  }
  const Vec3 target = aerial ? Vec3(s.x - camOfsX, std::max(posY, 1.0f), std::max(s.z + 7, 0.0f))
                             : Vec3(s.x - camOfsX, posY, std::max(limZ, s.z + 7));
  if (Renewable(target)) targetPos = target;
  MoveToTarget(kNormalT);
  LookAtSurfer();
}

bool CamPeniche::Renewable(const Vec3& target) const {
  const float waveLength = wpp ? wpp->waveLength : (wp ? wp->waveLength : 0);
  return std::fabs(target.x) < waveLength - kEndMargin;
}

float CamPeniche::TubeLimitMin() const {
  if (wpp && waveSize >= 0 && waveSize < static_cast<int>(wpp->tubeLimits.size())) {
    return wpp->tubeLimits[static_cast<size_t>(waveSize)][1];
  }
  return Subject().tubeLimitMin;
}

}  // namespace kelpa
