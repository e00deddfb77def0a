#include "content/figure/surfer_pose.h"

#include <algorithm>
#include <cmath>

#include "platform/core/animator.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/render/render_components.h"

namespace kelpa {
namespace {

// Animator parameters the ride sets.
constexpr const char* kGoofy = "Goofy";
constexpr const char* kPaddleSpeed = "PaddleSpeed";
constexpr const char* kTakeOff = "TakeOff";  // a bool at take-off, a trigger at a failed one
constexpr const char* kFailCatch = "FailCatch";
constexpr const char* kPullOut = "PullOut";
constexpr const char* kAerial = "Aerial";
constexpr const char* kJustLanded = "justLanded";
constexpr const char* kReverse = "Reverse";
constexpr const char* kTurnAction = "TurnAction";
constexpr const char* kGrab = "Grab";
constexpr const char* kStall = "Stall";
constexpr const char* kBarrel = "Barrel";
constexpr const char* kTowardLeft = "TowardLeft";
constexpr const char* kAccelTrigger = "AccelTrigger";

constexpr const char* kStallTag = "stall";
// Paddle speeds at and above this stroke at full reach.
constexpr float kFullStrokeSpeed = 0.3f;

const char* StateName(SurferPoseKind k) {
  switch (k) {
    case SurferPoseKind::Paddle:
      return "Paddle";
    case SurferPoseKind::PushUp:
    case SurferPoseKind::PopCrouch:
      return "TakeOff";
    case SurferPoseKind::Ride:
      return "Ride";
    case SurferPoseKind::Fakie:
      return "Fakie";
    case SurferPoseKind::Stall:
      return "Stall";
    case SurferPoseKind::Barrel:
      return "Barrel";
    case SurferPoseKind::Aerial:
      return "Aerial";
    case SurferPoseKind::Landing:
      return "Landing";
    case SurferPoseKind::PullOut:
      return "PullOut";
    case SurferPoseKind::FailCatch:
      return "FailCatch";
    case SurferPoseKind::Fall:
      return "Fall";
  }
  return "Ride";
}

bool IsStallKind(SurferPoseKind k) {
  return k == SurferPoseKind::Stall || k == SurferPoseKind::Barrel;
}

// A goofy rider's turn to one side is the regular rider's turn to the other, mirrored
// ("TurnAction" 1/2, 3/4 and 5/6 swap; 0 and the fast slash 7 stay).
constexpr int kMirroredTurn[8] = {0, 2, 1, 4, 3, 6, 5, 7};

// Share of the way to a new pose after t seconds: a critically damped approach, so a blend starts
// and ends gently instead of jumping off at its fastest.
float Approach(float t) {
  const float x = t / SurferPose::kBlendTime;
  return 1 - (1 + x) * std::exp(-x);
}

// Per-step share for values that follow a target continuously.
float Follow(float dt) {
  return 1 - std::exp(-dt / SurferPose::kBlendTime);
}

// The top of the head in the head bone's frame (body 0; near enough for the others).
constexpr Vec3 kCrown{0, 0.28f, 0.02f};

// Inside the water: under a surface from above (the face or the lip's top) with nothing over it
// from below (so not in the air of a barrel under the lip). Rays are single-sided: from inside
// the water they pass out through the surface unseen. No wave, no water.
bool UnderWater(Vec3 p) {
  constexpr float kProbe = 6;
  RaycastHit down, up;
  return Physics::Raycast(p + Vec3(0, kProbe, 0), Vec3(0, -1, 0), 2 * kProbe, &down) && down.point.y > p.y &&
         !Physics::Raycast(p, Vec3(0, 1, 0), kProbe, &up);
}

// How far p lies over the water along the face's normal (negative inside it), and that normal,
// seen from `from`, a place of the body in the air (a shoulder, the chest): the first surface on
// the way from there to a little past p. Rays are single-sided, so a lip's top seen from over the
// barrel never counts, its underside seen from inside does. Dry when nothing is in the way.
constexpr float kDry = 1e9f;
float OverTheWater(Vec3 from, Vec3 p, float margin, Vec3* normal) {
  const Vec3 d = p - from;
  const float length = glm::length(d);
  RaycastHit hit;
  if (length < 1e-4f || !Physics::Raycast(from, d, length + margin, &hit) || hit.triangleIndex < 0)
    return kDry;
  *normal = hit.normal;
  return glm::dot(p - hit.point, hit.normal);
}

}  // namespace

void SurferPose::Awake() {
  Bind();
}

void SurferPose::Update() {
  Step(Time::deltaTime());
}

void SurferPose::RemapReferences(const ReferenceRemap& remap) {
  auto fix = [&remap](Ref<GameObject>& r) {
    GameObject* g = r.Get();
    remap.Fix(g);
    r = g;
  };
  for (auto& b : bones_) fix(b);
  fix(board_);
}

void SurferPose::Bind() {
  bound_ = false;
  Transform* rig = transform().Find("rig");
  if (!rig) {
    Log::Error("surfer figure \"" + gameObject()->name + "\": no \"rig\" child, the rider will not move");
    return;
  }
  for (int b = 0; b < kSurferBoneCount; ++b) {
    Transform* t = rig->FindDescendant(SurferBoneName(static_cast<SurferBone>(b)));
    if (!t) {
      Log::Error("surfer figure \"" + gameObject()->name + "\": no bone \"" +
                 SurferBoneName(static_cast<SurferBone>(b)) + "\" under the rig");
      return;
    }
    bones_[b] = t->gameObject();
  }
  Transform* board = transform().Find("surfboard");
  board_ = board ? board->gameObject() : nullptr;
  bound_ = true;
}

void SurferPose::Step(float dt) {
  Animator* a = gameObject()->GetComponent<Animator>();
  if (!a) return;
  dt = std::max(dt, 0.0f);
  ReadTriggers(*a);
  SelectPose(*a);

  // Paddle strokes keep time with the paddle speed; a resting paddler's hands go to the rails.
  const float speed = std::max(0.0f, a->GetFloat(kPaddleSpeed));
  if (kind_ == SurferPoseKind::Paddle) {
    strokePhase_ = std::fmod(strokePhase_ + dt * std::min(kStrokesPerSpeed * speed, kMaxStrokeRate), 1.0f);
  }
  const float reach = std::clamp(speed / kFullStrokeSpeed, 0.0f, 1.0f);
  strokeAmount_ += (reach - strokeAmount_) * Follow(dt);

  poseTime_ += dt;
  SurferPoseInput in;
  in.variant = variant_;
  in.strokePhase = strokePhase_;
  in.strokeAmount = strokeAmount_;
  in.time = poseTime_;
  SurferBonePose target = RegularPose(skeleton, kind_, in);
  if (mirrored_) target = Mirrored(target);
  if (!started_) {
    from_ = target;
    started_ = true;
  }
  pose_ = Blend(from_, target, Approach(poseTime_));
  if (pumpLeft_ > 0) {
    // Only a rider standing on the board pumps; the feet stay planted, so the knees take it.
    const bool standing = kind_ == SurferPoseKind::Ride || kind_ == SurferPoseKind::Stall ||
                          kind_ == SurferPoseKind::Barrel || kind_ == SurferPoseKind::Fakie;
    if (standing) {
      const float dip = kPumpDepth * std::sin(3.14159265f * (1 - pumpLeft_ / kPumpTime));
      pose_.hipsPosition.y -= dip;
      for (Vec3& w : pose_.wrist) w.y -= 0.6f * dip;
    }
    pumpLeft_ -= dt;
  }
  if (!falling_) {
    const Physics::RayBatch batch;  // the wave stands still while the pose feels round it
    const Quat upright = StandUpFromTheRoll(pose_, dt);
    DuckUnderTheLip(pose_, transform().Rotation() * (upright * Vec3(0, 1, 0)), dt);
    LeanTheTrunkOutOfTheWater(pose_, dt);
    KeepLimbsOutOfTheWater(pose_, dt);
  }
  locals_ = Solve(skeleton, pose_, KneeAboveDeck);
  ReportState(*a, dt);

  if (!bound_) Bind();
  if (bound_) {
    ApplyBones();
    ShareMaterial();
  }
}

void SurferPose::ReadTriggers(Animator& a) {
  if (a.ConsumeTrigger(kTakeOff)) falling_ = true;
  if (a.ConsumeTrigger(kPullOut)) pulledOut_ = true;
  if (a.ConsumeTrigger(kJustLanded)) landingLeft_ = kLandingTime;
  if (pumpLeft_ <= 0 && a.ConsumeTrigger(kAccelTrigger)) pumpLeft_ = kPumpTime;
}

void SurferPose::SelectPose(const Animator& a) {
  const bool goofy = a.GetBool(kGoofy);
  const bool takeOff = a.GetBool(kTakeOff);
  if (takeOff && !takeOffSeen_) popUpTime_ = 0;
  takeOffSeen_ = takeOff;

  SurferPoseKind kind = SurferPoseKind::Ride;
  int variant = 0;
  bool stanceSided = true;  // poses that depend on the stance mirror for a goofy rider
  if (falling_) {
    kind = SurferPoseKind::Fall;
  } else if (pulledOut_) {
    kind = SurferPoseKind::PullOut;
    stanceSided = false;
  } else if (a.GetBool(kFailCatch)) {
    kind = SurferPoseKind::FailCatch;
  } else if (!takeOff) {
    kind = SurferPoseKind::Paddle;
    stanceSided = false;
  } else if (popUpTime_ < kPopUpTime) {
    kind = popUpTime_ < kPushUpTime ? SurferPoseKind::PushUp : SurferPoseKind::PopCrouch;
    stanceSided = kind == SurferPoseKind::PopCrouch;
  } else if (a.GetBool(kAerial)) {
    kind = SurferPoseKind::Aerial;
    variant = std::clamp(a.GetInteger(kGrab), 0, 8);
  } else if (landingLeft_ > 0) {
    kind = SurferPoseKind::Landing;
  } else if (a.GetBool(kStall)) {
    kind = a.GetBool(kBarrel) ? SurferPoseKind::Barrel : SurferPoseKind::Stall;
    variant = a.GetBool(kTowardLeft) != goofy ? 1 : 0;
  } else if (a.GetBool(kReverse)) {
    kind = SurferPoseKind::Fakie;
  } else {
    kind = SurferPoseKind::Ride;
    const int turn = std::clamp(a.GetInteger(kTurnAction), 0, 7);
    variant = goofy ? kMirroredTurn[turn] : turn;
  }
  const bool mirrored = goofy && stanceSided;
  if (!started_ || kind != kind_ || variant != variant_ || mirrored != mirrored_) {
    from_ = pose_;
    poseTime_ = 0;
    kind_ = kind;
    variant_ = variant;
    mirrored_ = mirrored;
  }
}

Quat SurferPose::StandUpFromTheRoll(SurferBonePose& pose, float dt) {
  if (GameObject* head = bones_[kBoneHead].Get();
      head && UnderWater(head->transform.TransformPoint(kCrown))) {
    headUnderLeft_ = kHeadUnderHold;
  }
  headUnderLeft_ = std::max(0.0f, headUnderLeft_ - dt);
  upright_ += ((headUnderLeft_ > 0 ? 1.0f : kUpright) - upright_) * Follow(dt);
  float roll = math::EulerAngles(transform().localRotation).z;
  if (roll > 180) roll -= 360;
  if (roll == 0) return Quat(1, 0, 0, 0);
  // The whole rider turns about the board's long axis through his ankles, legs and all, so no knee
  // swings through the board; the soles tilt on the deck by that little.
  const float axisY = 0.5f * (pose.ankle[kLeft].y + pose.ankle[kRight].y);
  const Quat turn = math::AngleAxis(-upright_ * roll, Vec3(0, 0, 1));
  auto about = [&](Vec3 p) { return Vec3(0, axisY, 0) + turn * (p - Vec3(0, axisY, 0)); };
  pose.hipsPosition = about(pose.hipsPosition);
  pose.hips = turn * pose.hips;
  for (Vec3& w : pose.wrist) w = about(w);
  for (int i = 0; i < 2; ++i) {
    pose.ankle[i] = about(pose.ankle[i]);
    pose.foot[i] = turn * pose.foot[i];
  }
  return turn;
}

void SurferPose::DuckUnderTheLip(SurferBonePose& pose, Vec3 up, float dt) {
  const bool standing = kind_ == SurferPoseKind::Ride || kind_ == SurferPoseKind::Stall ||
                        kind_ == SurferPoseKind::Barrel || kind_ == SurferPoseKind::Fakie ||
                        kind_ == SurferPoseKind::Landing || kind_ == SurferPoseKind::PopCrouch;
  const float tall = skeleton.LegLength() + skeleton.ankleHeight + skeleton.spineOffset.y +
                     skeleton.chestOffset.y + skeleton.headOffset.y + kCrown.y;
  float want = 0;
  RaycastHit lip;
  // The lip's underside faces the barrel, so a ray up from the deck, the way the rider stands,
  // meets it; open sky does not.
  if (standing && Physics::Raycast(transform().Position() + 0.1f * up, up, tall + 1, &lip)) {
    want = std::clamp(tall + kHeadRoom - (lip.distance + 0.1f), 0.0f, kDeepestDuck * tall);
  }
  duck_ += (want - duck_) * Follow(dt);
  if (duck_ <= 0) return;
  // Half of it from the knees, half from the back bending forward (70 degrees at the deepest):
  // hips lower than that would push the knees out past the rails.
  const float bend = 70 * duck_ / (kDeepestDuck * tall);
  // Down the way he stands, which on a rolled board is not the board's up.
  const Vec3 down = glm::inverse(transform().Rotation()) * -up;
  pose.hipsPosition += 0.5f * duck_ * down;
  pose.spine = pose.spine * math::AngleAxis(0.5f * bend, Vec3(1, 0, 0));
  pose.chest = pose.chest * math::AngleAxis(0.3f * bend, Vec3(1, 0, 0));
  for (Vec3& w : pose.wrist) w += 0.6f * duck_ * down;
}

void SurferPose::LeanTheTrunkOutOfTheWater(SurferBonePose& pose, float dt) {
  const float release = 1 - std::exp(-dt / kLiftRelease);
  lean_ = math::Slerp(lean_, Quat(1, 0, 0, 0), release);
  hipsLift_ *= 1 - release;
  if (kind_ == SurferPoseKind::Paddle) return;  // a paddler's chest lies on the board
  const Transform& t = transform();
  const Quat toFigure = glm::inverse(t.Rotation());
  if (kind_ == SurferPoseKind::PushUp || kind_ == SurferPoseKind::PopCrouch) {
    // Seen from the chest, which is up off the deck: his hip joints.
    for (int pass = 0; pass < 2; ++pass) {
      SurferBonePose p = pose;
      p.hipsPosition += hipsLift_;
      const BoneFrame hips{p.hipsPosition, p.hips};
      const Vec3 from = t.TransformPoint(ChestFrame(skeleton, p).Point({0, 0.5f * skeleton.headOffset.y, 0}));
      float worst = kLimbClearance;
      Vec3 normal(0);
      for (const Vec3& joint : skeleton.hip) {
        Vec3 n;
        const float over = OverTheWater(from, t.TransformPoint(hips.Point(joint)), 2 * kLimbClearance, &n);
        if (over < worst) {
          worst = over;
          normal = toFigure * n;
        }
      }
      if (worst >= kLimbClearance) break;
      hipsLift_ += (kLimbClearance - worst) * normal;
      if (glm::length(hipsLift_) > kHipsLiftMax) hipsLift_ *= kHipsLiftMax / glm::length(hipsLift_);
    }
  }
  pose.hipsPosition += hipsLift_;
  const SurferBonePose base = pose;
  const Vec3 pivot = base.hipsPosition + base.hips * skeleton.spineOffset;
  auto leaned = [&] {
    SurferBonePose p = base;
    p.spine = glm::inverse(p.hips) * lean_ * p.hips * p.spine;
    // The hands go with the trunk; the limb pass below keeps them out of the water in turn.
    for (Vec3& w : p.wrist) w = pivot + lean_ * (w - pivot);
    return p;
  };
  constexpr int kPasses = 3;
  for (int pass = 0; pass < kPasses; ++pass) {
    const SurferBonePose p = leaned();
    BoneFrame f[kSurferBoneCount];
    BoneFrames(skeleton, Solve(skeleton, p), f);
    const Vec3 from = t.TransformPoint(pivot);
    float worst = kLimbClearance;
    Vec3 at(0), normal(0);
    for (const Vec3 q : {f[kBoneChest].Point({0, 0.5f * skeleton.headOffset.y, 0}),
                         f[kBoneHead].Point({0, 0.12f, 0}), f[kBoneHead].Point(kCrown)}) {
      Vec3 n;
      const float over = OverTheWater(from, t.TransformPoint(q), 2 * kLimbClearance, &n);
      if (over < worst) {
        worst = over;
        at = q;
        normal = toFigure * n;
      }
    }
    if (worst >= kLimbClearance) break;
    const Vec3 arm = at - pivot;
    const Vec3 axis = glm::cross(arm, normal);
    const float length = glm::length(arm);
    if (glm::length(axis) < 1e-4f || length < 1e-3f) break;
    const float turn = std::asin(std::min(1.0f, (kLimbClearance - worst) / length)) * math::kRad2Deg;
    const Quat next = math::AngleAxis(turn, math::Normalized(axis)) * lean_;
    const float angle = math::Angle(Quat(1, 0, 0, 0), next);
    lean_ = angle > kLeanMax ? math::Slerp(Quat(1, 0, 0, 0), next, kLeanMax / angle) : next;
  }
  pose = leaned();
}

void SurferPose::KeepLimbsOutOfTheWater(SurferBonePose& pose, float dt) {
  // A paddler strokes through the water on purpose; a rider's feet stand on the deck however wet.
  const bool armsFree = kind_ != SurferPoseKind::Paddle;
  const bool feetFree = kind_ == SurferPoseKind::Paddle || kind_ == SurferPoseKind::PushUp ||
                        kind_ == SurferPoseKind::PopCrouch;
  const float release = 1 - std::exp(-dt / kLiftRelease);
  for (int i = 0; i < 2; ++i) {
    wristLift_[i] *= 1 - release;
    ankleLift_[i] *= 1 - release;
    kneeAway_[i] *= 1 - release;
    elbowAway_[i] *= 1 - release;
    toeTurn_[i] *= 1 - release;
    if (std::abs(toeTurn_[i]) < 0.5f) toeTurn_[i] = 0;  // the next wet toe picks its way afresh
  }
  const Transform& t = transform();
  const Quat toFigure = glm::inverse(t.Rotation());
  const SurferBonePose base = pose;
  // A lift moves a hand or a foot only as far as its limb reaches, and is kept to what moved it, so
  // lifts that cannot help do not pile up.
  const BoneFrame chest = ChestFrame(skeleton, base), hips{base.hipsPosition, base.hips};
  auto reach = [](Vec3 from, Vec3 to, float length) {
    const Vec3 d = to - from;
    const float l = glm::length(d);
    return l > length ? from + d * (length / l) : to;
  };
  auto lifted = [&] {
    SurferBonePose p = base;
    for (int i = 0; i < 2; ++i) {
      if (wristLift_[i] != Vec3(0)) {
        p.wrist[i] = reach(chest.Point(skeleton.shoulder[i]), base.wrist[i] + wristLift_[i],
                           0.98f * skeleton.ArmLength());
        wristLift_[i] = p.wrist[i] - base.wrist[i];
      }
      if (ankleLift_[i] != Vec3(0)) {
        p.ankle[i] =
            reach(hips.Point(skeleton.hip[i]), base.ankle[i] + ankleLift_[i], 0.98f * skeleton.LegLength());
        ankleLift_[i] = p.ankle[i] - base.ankle[i];
      }
      if (elbowAway_[i] > 0) {
        p.elbowPole[i] = math::Normalized(glm::mix(p.elbowPole[i], elbowAwayPole_[i], elbowAway_[i]));
      }
      if (kneeAway_[i] > 0) {
        p.kneePole[i] = math::Normalized(glm::mix(p.kneePole[i], kneeAwayPole_[i], kneeAway_[i]));
      }
      p.foot[i] = p.foot[i] * math::AngleAxis(toeTurn_[i], Vec3(0, 1, 0));
    }
    return p;
  };
  // The lowest of a limb's points over the water, with the face's normal there (figure frame).
  struct Low {
    float over = kDry;
    Vec3 normal{0, 1, 0};
  };
  auto lowest = [&](Vec3 from, std::initializer_list<Vec3> points) {
    Low low;
    const Vec3 origin = t.TransformPoint(from);
    for (const Vec3& q : points) {
      Vec3 n;
      const float over = OverTheWater(origin, t.TransformPoint(q), 2 * kLimbClearance, &n);
      if (over < low.over) low = {over, toFigure * n};
    }
    return low;
  };
  // Each pass lifts what is still wet by what it lacks; moving a wrist moves its elbow by less,
  // so a few passes.
  constexpr int kPasses = 3;
  constexpr float kKneeStep = 0.25f;
  for (int pass = 0; pass < kPasses; ++pass) {
    const SurferBonePose p = lifted();
    BoneFrame f[kSurferBoneCount];
    BoneFrames(skeleton, Solve(skeleton, p, KneeAboveDeck), f);
    bool moved = false;
    const Vec3 chestMiddle = f[kBoneChest].Point({0, 0.5f * skeleton.headOffset.y, 0});
    for (int i = 0; i < 2; ++i) {
      if (armsFree) {
        const int lower = i == kLeft ? kBoneLowerArmL : kBoneLowerArmR;
        // The forearm's half towards the elbow, then the wrist and the fingers, from the shoulder.
        const Low elbow = lowest(f[lower - 1].position,
                                 {f[lower].position, f[lower].Point({0, -0.5f * skeleton.lowerArm, 0})});
        const Low hand = lowest(f[lower - 1].position,
                                {f[lower + 1].position, f[lower + 1].Point({0, -skeleton.hand, 0})});
        const Low arm = hand.over < elbow.over ? hand : elbow;
        if (arm.over < kLimbClearance) {
          wristLift_[i] += (kLimbClearance - arm.over) * arm.normal;
          moved = true;
        }
        // A wrist lifted moves its elbow by less; a wet elbow also turns away from the face.
        if (elbow.over < kLimbClearance && elbowAway_[i] < 1) {
          elbowAwayPole_[i] = glm::inverse(ChestFrame(skeleton, p).rotation) * elbow.normal;
          elbowAway_[i] = std::min(1.0f, elbowAway_[i] + kKneeStep);
          moved = true;
        }
      }
      const int shin = i == kLeft ? kBoneLowerLegL : kBoneLowerLegR;
      const Vec3 knee = f[shin].position, midShin = f[shin].Point({0, -0.5f * skeleton.lowerLeg, 0});
      const Vec3 ankle = f[shin + 1].position, toe = f[shin + 1].Point({0, 0, skeleton.toe});
      if (feetFree) {
        const Low leg = lowest(chestMiddle, {knee, midShin, ankle, toe});
        if (leg.over < kLimbClearance) {
          ankleLift_[i] += (kLimbClearance - leg.over) * leg.normal;
          moved = true;
        }
        continue;
      }
      if (const Low leg = lowest(chestMiddle, {knee, midShin});
          leg.over < kLimbClearance && kneeAway_[i] < 1) {
        kneeAwayPole_[i] = glm::inverse(p.hips) * leg.normal;
        kneeAway_[i] = std::min(1.0f, kneeAway_[i] + kKneeStep);
        moved = true;
      }
      if (lowest(chestMiddle, {toe}).over < kLimbClearance && std::abs(toeTurn_[i]) < kToeTurnMax) {
        // Whichever way leaves them drier: off the rail, or off a buried tail.
        if (toeTurn_[i] == 0) {
          auto turned = [&](float degrees) {
            return f[shin + 1].Point(math::AngleAxis(degrees, Vec3(0, 1, 0)) * Vec3(0, 0, skeleton.toe));
          };
          const float half = 0.5f * kToeTurnMax;
          toeTurn_[i] = lowest(chestMiddle, {turned(half)}).over >= lowest(chestMiddle, {turned(-half)}).over
                            ? 1e-3f
                            : -1e-3f;
        }
        const float turned = std::abs(toeTurn_[i]) + 0.25f * kToeTurnMax;
        toeTurn_[i] = std::copysign(std::min(turned, kToeTurnMax), toeTurn_[i]);
        moved = true;
      }
    }
    if (!moved) break;
  }
  pose = lifted();
}

void SurferPose::ReportState(Animator& a, float dt) {
  if (popUpTime_ < kPopUpTime) popUpTime_ += dt;
  if (landingLeft_ > 0) landingLeft_ -= dt;
  const std::string name = StateName(kind_);
  if (name != pendingState_) {
    pendingState_ = name;
    stateTime_ = 0;
  }
  stateTime_ += dt;
  const Animator::StateInfo& now = a.GetCurrentAnimatorStateInfo(0);
  if (now.name == pendingState_) return;
  if (now.name.empty() || Approach(stateTime_) >= kStateSwitch) {
    a.SetCurrentState(pendingState_, IsStallKind(kind_) ? kStallTag : "", 0);
  }
}

void SurferPose::ApplyBones() {
  for (int b = 0; b < kSurferBoneCount; ++b) {
    GameObject* g = bones_[b].Get();
    if (!g) continue;
    g->transform.localRotation = locals_.rotation[b];
    if (b == kBoneHips) g->transform.localPosition = locals_.hipsPosition;
  }
}

void SurferPose::ShareMaterial() {
  // The ride recolours the figure through its own renderer; every part wears what it wears.
  auto* own = gameObject()->GetComponent<MeshRenderer>();
  if (!own || own->sharedMaterials.empty() || own->sharedMaterials[0] == sharedMaterial_) return;
  sharedMaterial_ = own->sharedMaterials[0];
  for (auto& b : bones_) {
    if (GameObject* g = b.Get()) {
      if (auto* r = g->GetComponent<MeshRenderer>()) r->SetSharedMaterial(0, sharedMaterial_);
    }
  }
  GameObject* board = board_.Get();
  if (board && board->transform.Parent() == &transform()) {
    if (auto* r = board->GetComponent<MeshRenderer>()) r->SetSharedMaterial(0, sharedMaterial_);
  }
}

}  // namespace kelpa
