#include "camera/cam_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/render_components.h"
#include "wave/wave_point.h"

namespace kelpa {
namespace {

// Offset drift rates, units per second.
constexpr float kSlashDrift = 5;
constexpr float kAfterRideDriftEnds = 5;    // near the start and in the last part of the wave
constexpr float kAfterRideDriftMiddle = 7;  // elsewhere, the other way
constexpr float kAfterRideStartZone = 30;   // "near the start": closer than this to the origin
constexpr float kLastPartOfWave = 0.7f;     // the last 30 % of the wave starts here
constexpr float kStillSideways = 0.01f;     // |vx| up to this counts as not moving sideways
constexpr float kTubeMarkerFromX = 100;     // the tube marker takes over this far from the origin
constexpr float kStateNearTube = 300;       // wave state above which the tube view comes closer
constexpr int kSightRays = 4;               // hits on other colliders passed before giving up
constexpr float kSightSkip = 0.01f;         // units past such a hit the next ray starts

// Smoothing times (T) of the behaviours.
constexpr float kAfterRideTubeT = 2;
constexpr float kAfterRideT = 5;
constexpr float kFollowT = 2.5f;
constexpr float kTubeMoveTimeReset = 3.5f;

}  // namespace

Vec3 CamController::DampedStep(Vec3 current, Vec3 target, Vec3& velocity, float T, float dt) {
  const float smoothTime = std::max(kSmoothPerT * T, 1e-4f);
  const float omega = 2 / smoothTime;
  // The spring's exact motion over dt towards a target held still for the frame.
  const float decay = std::exp(-omega * dt);
  const Vec3 change = current - target;
  const Vec3 pull = (velocity + omega * change) * dt;
  velocity = (velocity - omega * pull) * decay;
  return target + (change + pull) * decay;
}

void CamController::Start() {
  camSpeed = 1;
  camPos = sideCamPos ? sideCamPos->transform.Position() : transform().Position();
  if (!sideCamPos) Log::Warning("CamController: no side marker (sideCamPos) on " + gameObject()->name);
  transform().SetPosition(camPos);
  posY = camPos.y;  // FRONT mode eases the height from here, not up from the water

  playerPhysic = surfer ? surfer->GetComponent<CamSubject>() : nullptr;
  if (!playerPhysic) Log::Warning("CamController: no surfer (CamSubject) to follow");
  GameObject* wpObj = GameObject::Find("WavePoint");
  wp = wpObj ? wpObj->GetComponent<WavePoint>() : nullptr;
  dir = wp && wp->directionLeft;

  float width = 0;
  if (GameObject* wave = GameObject::FindWithTag("wave")) {
    if (const RenderComponent* r = wave->GetComponent<RenderComponent>()) width = r->WorldBounds().Size().x;
  }
  waveLastPartLimitX = width * static_cast<float>(wp ? wp->quantity : 0) * kLastPartOfWave;
}

void CamController::Update() {
  // Nothing the rays see moves while the camera looks round.
  const Physics::RayBatch batch;
  // The behaviours ease from their own place, not from where the pull put the camera.
  if (pulled_) transform().SetPosition(easedPos_);
  CamUpdate();
  KeepSurferInSight();
}

float CamController::WaveAlong(Vec3 from, Vec3 to) {
  const Vec3 line = to - from;
  const float full = glm::length(line);
  if (full <= 0) return -1;
  const Vec3 dir = line / full;
  // From the surfer out: the wave's faces that look at him are the ones between him and the
  // camera (rays are single-sided); other colliders on the way (the board) are passed.
  float along = 0;
  for (int i = 0; i < kSightRays; ++i) {
    RaycastHit hit;
    if (!Physics::Raycast(from + dir * along, dir, full - along, &hit)) return -1;
    along += hit.distance;
    if (hit.collider && hit.collider->gameObject()->CompareTag("wave")) return along;
    along += kSightSkip;
  }
  return -1;
}

float CamController::ClearShare(Vec3 from, Vec3 to) {
  const float full = glm::length(to - from);
  if (full <= kSightNearest) return 1;
  const float along = WaveAlong(from, to);
  // Nearer than that, the wave is at the surfer himself: no camera place on the line shows him.
  if (along < 0 || along - kSightMargin < kSightNearest) return 1;
  return (along - kSightMargin) / full;
}

CamController::Sight CamController::SightPoints(const CamView& v) {
  if (v.hasFigure) return {v.chestPos, v.headPos};
  return {v.surferPos + Vec3(0, kSightChest, 0), v.surferPos + Vec3(0, kSightHead, 0)};
}

bool CamController::Sees(Vec3 at, const Sight& s) {
  return WaveAlong(s.chest, at) < 0 && WaveAlong(s.head, at) < 0;
}

bool CamController::SeesWell(Vec3 at, const Sight& s) {
  return Sees(at, s) && WaveAlong(s.head + Vec3(0, kSightPad, 0), at) < 0;
}

bool CamController::InWater(Vec3 at) {
  return WaterAbove(at) > -kAboveWater && !UnderALip(at);
}

bool CamController::GoodView(Vec3 at, const Sight& s) {
  return glm::length(at - s.chest) >= kFrameNearest - kSightRest && SeesWell(at, s) && !InWater(at);
}

bool CamController::EscapeView(Vec3 eased, const Sight& s, Vec3* at) {
  // The place found last keeps its bearing from him while it shows him: no hunting to and fro.
  if (escaping_ && GoodView(s.chest + escapeFromChest_, s)) {
    *at = s.chest + escapeFromChest_;
    return true;
  }
  escaping_ = false;
  const Vec3 out = eased - s.chest;
  const float flat = std::hypot(out.x, out.z);
  const float bearing = flat > 1e-3f ? std::atan2(out.x, out.z) : 0.0f;
  const float pitch =
      std::clamp(std::atan2(out.y, flat), kEscapeLowest * math::kDeg2Rad, kEscapeHighest * math::kDeg2Rad);
  const float reach = std::clamp(glm::length(out), kEscapeNear, kEscapeFar);
  for (const EscapeTurn& turn : EscapeTurns()) {
    const float b = bearing + turn.yaw * math::kDeg2Rad;
    const float e = std::clamp(pitch + turn.pitch * math::kDeg2Rad, kEscapeLowest * math::kDeg2Rad,
                               kEscapeHighest * math::kDeg2Rad);
    const float d = turn.near ? kEscapeNear : reach;
    const Vec3 p = s.chest + d * Vec3(std::sin(b) * std::cos(e), std::sin(e), std::cos(b) * std::cos(e));
    if (GoodView(p, s)) {
      escaping_ = true;
      escapeFromChest_ = p - s.chest;
      *at = p;
      return true;
    }
  }
  return false;
}

const std::vector<CamController::EscapeTurn>& CamController::EscapeTurns() {
  // The least turn of the view first: round him level, then higher and lower, then nearer.
  static const std::vector<EscapeTurn> turns = [] {
    std::vector<EscapeTurn> t;
    for (const bool near : {false, true}) {
      for (const float yaw : {0.0f, 20.0f, -20.0f, 40.0f, -40.0f, 65.0f, -65.0f, 90.0f, -90.0f, 120.0f,
                              -120.0f, 150.0f, -150.0f, 180.0f}) {
        for (const float pitch : {0.0f, 15.0f, 30.0f, -15.0f, 45.0f}) {
          t.push_back({yaw, pitch, near});
        }
      }
    }
    auto cost = [](const EscapeTurn& e) {
      return std::fabs(e.yaw) + 1.2f * std::fabs(e.pitch) + (e.near ? kEscapeNearCost : 0.0f);
    };
    std::stable_sort(t.begin(), t.end(),
                     [&](const EscapeTurn& a, const EscapeTurn& b) { return cost(a) < cost(b); });
    return t;
  }();
  return turns;
}

Vec3 CamController::RiseOverWave(Vec3 eased, float most) const {
  const Sight s = SightPoints(Subject());
  for (float rise = kRiseStep; rise <= most; rise += kRiseStep) {
    const Vec3 at = eased + Vec3(0, rise, 0);
    if (SeesWell(at, s)) return Vec3(0, rise, 0);
  }
  return Vec3(0);
}

bool CamController::BarrelView(Vec3 eased, Vec3* offset) const {
  const Sight s = SightPoints(Subject());
  // The side the camera is on first, so it keeps its side of him where it can.
  const float first = eased.x >= s.chest.x ? 1.0f : -1.0f;
  for (const float side : {first, -first}) {
    for (const float d : kBarrelDistances) {
      const Vec3 at = s.chest + Vec3(side * d, kBarrelRise, 0);
      if (SeesWell(at, s)) {
        *offset = at - eased;
        return true;
      }
    }
  }
  return false;
}

Vec3 CamController::KeptInFrame(Vec3 at) const {
  const Vec3 chest = SightPoints(Subject()).chest;
  const Vec3 out = at - chest;
  const float near = glm::length(out);
  // Nearer than this, head and chest no longer fit the picture together: back out along the
  // line, where it stays clear of the wave.
  if (near > 1e-4f && near < kFrameNearest) {
    const Vec3 back = chest + out * (kFrameNearest / near);
    if (WaveAlong(chest, back) < 0) at = back;
  }
  // Never under the water where it stands, unless a lip's underside is over it (inside a tube).
  const float above = WaterAbove(at);
  if (above > -kAboveWater && !UnderALip(at)) {
    at.y += above + kAboveWater;
    return at;
  }
  // Inside a tube, kept off the lip's underside: the drawn curtain hangs a little lower than the
  // collider, and a camera grazing it looks out through the water.
  RaycastHit lip;
  if (LipOver(at, &lip)) {
    const float off = -lip.normal.y * lip.distance;
    if (off < kOffTheLip) {
      const Vec3 away = at + lip.normal * (kOffTheLip - off);
      if (!InWater(away) && WaveAlong(chest, away) < 0) at = away;
    }
  }
  return at;
}

bool CamController::UnderALip(Vec3 at) {
  RaycastHit hit;
  return LipOver(at, &hit);
}

bool CamController::LipOver(Vec3 at, RaycastHit* lip) {
  for (float along = 0; along < kWaterProbe;) {
    if (!Physics::Raycast(at + Vec3(0, along, 0), Vec3(0, 1, 0), kWaterProbe - along, lip)) return false;
    if (lip->collider && lip->collider->gameObject()->CompareTag("wave")) {
      lip->distance += along;
      return true;
    }
    along += lip->distance + kSightSkip;
  }
  return false;
}

float CamController::WaterAbove(Vec3 at) {
  // Down from high over it: the first face of the wave met is the water's surface there.
  const Vec3 top = at + Vec3(0, kWaterProbe, 0);
  RaycastHit hit;
  float along = 0;
  for (int i = 0; i < kSightRays; ++i) {
    if (!Physics::Raycast(top - Vec3(0, along, 0), Vec3(0, -1, 0), 2 * kWaterProbe - along, &hit)) break;
    along += hit.distance;
    if (hit.collider && hit.collider->gameObject()->CompareTag("wave")) return kWaterProbe - along;
    along += kSightSkip;
  }
  return -kWaterProbe;
}

Vec3 CamController::SightOffset(Vec3 eased) {
  const CamView v = Subject();
  if (v.wipeout) return Vec3(0);
  const Sight s = SightPoints(v);
  // Drawn in, it goes back out only once the line clears him by a margin: a lip that brushes
  // the line does not make it swing in and out.
  const bool clear = pulled_ || escaping_ ? SeesWell(eased, s) : Sees(eased, s);
  if (v.pullout) {
    // Floating behind the wave after a pull-out: the after-ride view rises until it sees him
    // over the back of the wave.
    return clear ? Vec3(0) : RiseOverWave(eased, kMostRise);
  }
  if (clear) escaping_ = false;
  const Vec3 pulled = PullOffset(eased, s, clear);
  if (clear) return pulled;
  // Where the pull, the rise and the view along the barrel leave him hidden (or the camera too
  // close or in the water), the nearest turn of the view round him that shows him.
  if (GoodView(KeptInFrame(eased + pulled), s)) {
    escaping_ = false;
    return pulled;
  }
  Vec3 out(0);
  return EscapeView(eased, s, &out) ? out - eased : pulled;
}

Vec3 CamController::PullOffset(Vec3 eased, const Sight& s, bool clear) {
  const Vec3 chest = s.chest;
  const Vec3 head = s.head;
  const float full = glm::length(eased - chest);
  if (clear || full <= 0) {
    pullDist_ = full;
    return Vec3(0);
  }
  // The camera moves along the line to the chest; the head's line shrinks with it.
  const float allowed = full * std::min(ClearShare(chest, eased), ClearShare(head, eased + (head - chest)));
  if (allowed >= full) {
    // The wave is at the surfer himself (over the back, tucked under the lip): no place on the
    // line shows him; a little higher up may, and deep in a barrel only a view along it does.
    pullDist_ = full;
    const Vec3 rise = Subject().tube != 0 ? Vec3(0) : RiseOverWave(eased, kMostRiseRiding);
    if (rise != Vec3(0)) return rise;
    Vec3 along(0);
    return BarrelView(eased, &along) ? along : RiseOverWave(eased, kMostRiseRiding);
  }
  // The clear distance from his chest, reached at once going in and left gradually going out, so
  // the camera holds its place by him while the wave stays between.
  const float d = Dt();
  pullDist_ = pulled_ ? std::min(allowed, pullDist_ + kSightEaseOut * d) : allowed;
  // Drawn in that close, head and chest no longer fit the picture: along the barrel, where
  // that is clear, he does.
  Vec3 along(0);
  if (pullDist_ < kFrameNearest && BarrelView(eased, &along)) return along;
  return (chest + (eased - chest) * (pullDist_ / full)) - eased;
}

Vec3 CamController::CatchUp(Vec3 placed, Vec3 wanted, Vec3 eased) {
  const Sight s = SightPoints(Subject());
  // Too near him the picture cuts off his head or his chest as surely as the wave hides him.
  const bool near = glm::length(placed - s.chest) < kFrameNearest - kCatchUpNearSlack;
  if (Sees(placed, s) && !near) return placed;
  // The spring lags a lip that sweeps in fast. First, as a boom arm folds, the camera comes in
  // at once along its own line to him, to just short of the wave: the view keeps its direction.
  const Vec3 out = placed - s.chest;
  const float full = glm::length(out);
  const float share = std::min(ClearShare(s.chest, placed), ClearShare(s.head, placed));
  if (share < 1 && full * share >= kFrameNearest) {
    const Vec3 p = s.chest + out * share;
    if (Sees(p, s) && !InWater(p)) {
      pullOffset_ = p - eased;
      return p;
    }
  }
  // Else a short step towards where it is to go, when that place shows him.
  const Vec3 goal = KeptInFrame(wanted);
  if (!Sees(goal, s) || InWater(goal)) return placed;
  const float way = glm::length(goal - placed);
  for (const float t : kCatchUpSteps) {
    if (way * t > kCatchUpMost) break;
    const Vec3 p = placed + (goal - placed) * t;
    if (Sees(p, s) && !InWater(p) && glm::length(p - s.chest) >= kFrameNearest - kCatchUpNearSlack) {
      pullOffset_ = p - eased;
      return p;
    }
  }
  return placed;
}

void CamController::KeepSurferInSight() {
  if (!playerPhysic) return;
  const Vec3 eased = transform().Position();
  const Vec3 wantedOffset = SightOffset(eased);
  // The camera goes there as an offset from where the behaviour put it, on a damped spring of
  // its own: neither the view's change nor a leap of the surfer reads as a cut. Once his own
  // lines say he is hidden, the spring is quicker, and CatchUp takes the step the spring lags.
  const float T = escaping_ || hiddenFrames_ > kHiddenFramesBeforeHurry ? kEscapeT : kSightT;
  pullOffset_ = DampedStep(pullOffset_, wantedOffset, pullVel_, T, Dt());
  if (wantedOffset == Vec3(0) && glm::length(pullOffset_) < kSightRest) {
    pullOffset_ = Vec3(0);
    pullVel_ = Vec3(0);
  }
  Vec3 placed = Subject().wipeout ? eased + pullOffset_ : KeptInFrame(eased + pullOffset_);
  if (!AfterRide()) placed = CatchUp(placed, eased + wantedOffset, eased);
  pulled_ = placed != eased;
  if (pulled_) {
    easedPos_ = eased;
    transform().SetPosition(placed);
  }
  hiddenFrames_ = Subject().wipeout || Sees(placed, SightPoints(Subject())) ? 0 : hiddenFrames_ + 1;
  // After a wipe-out there is no figure to frame: the view looks where he fell.
  if (Subject().wipeout) {
    if (pulled_) transform().LookAt(lastPos);
    return;
  }
  // After a pull-out he floats on, away from where he left the wave: the view keeps him, not
  // that place, in the picture.
  const bool floating = Subject().pullout;
  const Vec3 subject = floating ? SurferPos() : lastPos;
  // Close by, a camera looking at his feet cuts off his head: it looks higher up his body.
  const float near = glm::length(transform().Position() - subject);
  const float lift =
      kSightLookLift * std::clamp((kSightLiftFrom - near) / (kSightLiftFrom - kSightNearest), 0.0f, 1.0f);
  if (lift > 0 || pulled_ || floating) transform().LookAt(subject + Vec3(0, lift, 0));
}

void CamController::CamUpdate() {
  if (!playerPhysic) return;
  if (AfterRide()) {
    const Vec3 target = AfterRideTarget(6);
    MoveTowards(target, Subject().tube != 0 ? kAfterRideTubeT : kAfterRideT);
    LookAtLastPos();
    return;
  }
  if (!InTube()) {
    MoveTowards(FollowTarget(), kFollowT);
    LookAtSurfer();
    tubeCamMoveTime = kTubeMoveTimeReset;
    return;
  }
  MoveTowards(TubeTarget(), tubeCamMoveTime);
  LookAtSurfer();
}

Vec3 CamController::AfterRideTarget(float z) {
  const Vec3 surferPos = SurferPos();
  const Vec3 target(surferPos.x - camOfsX, 1, z);
  posX = std::fabs(surferPos.x);
  const float d = Dt();
  if (posX < kAfterRideStartZone || posX > waveLastPartLimitX) {
    camOfsX += dir ? -kAfterRideDriftEnds * d : kAfterRideDriftEnds * d;
  } else {
    camOfsX += dir ? kAfterRideDriftMiddle * d : -kAfterRideDriftMiddle * d;
  }
  return target;
}

void CamController::StepSideOffset() {
  const float d = Dt();
  if (Subject().slash > 0) {
    camOfsX += dir ? kSlashDrift * d : -kSlashDrift * d;
    return;
  }
  const float vx = Subject().surferVel.x;
  if (camMode == FRONT) {
    // Leads the surfer: the offset runs against the travel, twice as fast.
    if (vx > 0) {
      camOfsX = std::max(camOfsX - 2 * camSpeed * d, -limX);
    } else if (vx < 0) {
      camOfsX = std::min(camOfsX + 2 * camSpeed * d, limX);
    }
    return;
  }
  if (vx < -kStillSideways) {
    camOfsX = std::max(camOfsX - camSpeed * d, -limX);
  } else if (vx > kStillSideways) {
    camOfsX = std::min(camOfsX + camSpeed * d, limX);
  } else {
    camOfsX = math::MoveTowards(camOfsX, 0, camSpeed * d);
  }
}

Vec3 CamController::FollowTarget() {
  StepSideOffset();
  const CamView pp = Subject();
  const Vec3 s = SurferPos();
  Vec3 target(s.x - camOfsX, 0, 0);
  if (pp.stage == CamView::Stage::Airborne) {
    posY = std::max(s.y - 3, 0.3f);
    target.y = std::max(posY, 1.0f);
    target.z = std::max(s.z + 7, 0.0f);
    return target;
  }
  const float goal = s.y + 1;
  if (camMode == FRONT) {
    posY += (goal - posY) * Dt();
  } else {
    posY = goal;
  }
  if (posY > pp.waveHeightMin && !pp.isWhiteWater) posY = pp.waveHeightMin;
  target.y = posY;
  target.z = std::max(limZ, s.z + 7);
  return target;
}

Vec3 CamController::TubeTarget(float tubeMarkerYScale) {
  const CamView pp = Subject();
  const Vec3 s = SurferPos();
  camDist = static_cast<float>(pp.waveState) > kStateNearTube ? tubeCamDistNear : tubeCamDist;
  const bool useSide =
      pp.stage == CamView::Stage::TakingOff || !tubeCamPos || std::fabs(s.x) < kTubeMarkerFromX;
  Vec3 marker = SidePos();
  if (!useSide) {
    Log::Info("tubeCam");
    marker = tubeCamPos->transform.Position();
    marker.y *= tubeMarkerYScale;
  }
  // The camera sits camDist from the surfer on the marker's side.
  const float x = s.x < marker.x ? s.x + camDist : s.x - camDist;
  return {x, marker.y, marker.z};
}

void CamController::MoveTowards(Vec3 target, float T) {
  targetPos = target;
  MoveToTarget(T);
}

void CamController::MoveToTarget(float T) {
  transform().SetPosition(DampedStep(transform().Position(), targetPos, camVel, T, Dt()));
}

void CamController::LookAtSurfer() {
  lastPos = SurferPos();
  transform().LookAt(lastPos);
}

void CamController::LookAtLastPos() {
  transform().LookAt(lastPos);
}

Vec3 CamController::SidePos() const {
  return sideCamPos ? sideCamPos->transform.Position() : camPos;
}

bool CamController::AfterRide() const {
  const CamView v = Subject();
  return v.pullout || v.wipeout;
}

bool CamController::InTube() const {
  const CamView v = Subject();
  return v.tube != 0 && !v.isWhiteWater;
}

Vec3 CamController::SurferPos() const {
  return Subject().surferPos;
}

float CamController::Dt() const {
  return Time::deltaTime();
}

}  // namespace kelpa
