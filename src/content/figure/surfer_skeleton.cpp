/*
 * Turns a rider's target pose into joint rotations for a sixteen-bone skeleton and back into bone
 * places. Solve runs the trunk forward from the hips to find the shoulders, bends each arm and leg
 * to its wrist or ankle target, then rewrites the results relative to each parent bone. BoneFrames
 * replays those local rotations down the parent table. Mirrored and Blend work on the pose before
 * it is solved, so limbs are solved afresh for a mirrored or blended pose. Nothing is kept between
 * calls.
 */
#include "content/figure/surfer_skeleton.h"

#include <algorithm>
#include <cmath>

namespace kelpa {
namespace {

// Indexed by SurferBone, so the order must follow the enum, as in the parent table below.
constexpr const char* kBoneNames[kSurferBoneCount] = {
    "hips",   "spine",      "chest",      "head",   "upperArm.L", "lowerArm.L",
    "hand.L", "upperArm.R", "lowerArm.R", "hand.R", "upperLeg.L", "lowerLeg.L",
    "foot.L", "upperLeg.R", "lowerLeg.R", "foot.R",
};

// Each parent comes before its children, which lets BoneFrames fill its output in one pass.
constexpr SurferBone kParents[kSurferBoneCount] = {
    kSurferBoneCount, kBoneHips,  kBoneSpine,     kBoneChest,     kBoneChest, kBoneUpperArmL,
    kBoneLowerArmL,   kBoneChest, kBoneUpperArmR, kBoneLowerArmR, kBoneHips,  kBoneUpperLegL,
    kBoneLowerLegL,   kBoneHips,  kBoneUpperLegR, kBoneLowerLegR,
};

// A reflection in x keeps the part of the turn about X and reverses the parts about Y and Z.
Quat MirroredRotation(const Quat& q) {
  return Quat(q.w, q.x, -q.y, -q.z);
}
Vec3 MirroredPoint(Vec3 p) {
  return {-p.x, p.y, p.z};
}

// A bone frame whose -Y runs along `along` and whose +Z leans towards `facing`.
Quat BoneRotation(Vec3 along, Vec3 facing) {
  const Vec3 y = -math::Normalized(along);
  // Remove the part of `facing` that lies along the bone, leaving the nearest perpendicular.
  Vec3 z = facing - glm::dot(facing, y) * y;
  if (glm::length(z) < 1e-5f) {
    // Facing straight along the bone: any perpendicular will do, pick one steadily.
    z = std::abs(y.y) < 0.9f ? glm::cross(Vec3(0, 1, 0), y) : glm::cross(Vec3(1, 0, 0), y);
  }
  z = math::Normalized(z);
  const Vec3 x = glm::cross(y, z);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

struct Reach {
  Quat upper, lower;  // figure frame
};

// Two bones from `root` towards `target`; the middle joint bends towards `pole`, turned about
// the limb's line as little as will keep it above `floor`. `frontToPole` says which way the
// limb's front (+Z) turns: knees face their pole, elbows face away from it.
Reach SolveReach(Vec3 root, Vec3 target, float l1, float l2, Vec3 pole, bool frontToPole, KneeFloor floor,
                 Vec3 swingTowards) {
  Vec3 toTarget = target - root;
  float d = glm::length(toTarget);
  const Vec3 u = d > 1e-6f ? toTarget / d : Vec3(0, -1, 0);
  // Kept just inside what the two bones can span, so the triangle below exists and d is never
  // zero. With a 0.44 thigh and 0.43 shin, a target 1.0 away is treated as about 0.8699.
  d = std::clamp(d, std::abs(l1 - l2) + 1e-4f, (l1 + l2) * 0.9999f);
  Vec3 bend = pole - glm::dot(pole, u) * u;
  if (glm::length(bend) < 1e-5f) bend = std::abs(u.y) < 0.9f ? glm::cross(u, Vec3(0, 1, 0)) : Vec3(0, 0, 1);
  bend = math::Normalized(bend);
  // Law of cosines for the angle at the root. With l1 0.44, l2 0.43 and d 0.6, cosA is about 0.698
  // and sinA 0.716, so the joint sits 0.307 along the limb's line and 0.315 out towards the bend.
  const float cosA = std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0f, 1.0f);
  const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
  Vec3 joint = root + l1 * (cosA * u + sinA * bend);
  if (floor && joint.y < floor(joint)) {
    // Swing the bend round the limb's line, towards `swingTowards`, in small steps until the
    // joint clears; always that way, so the knee does not flip across from one frame to the next.
    Vec3 side = glm::cross(u, bend);
    if (glm::dot(side, swingTowards) < 0) side = -side;
    // Up to 180 degrees in steps of 5. Turning about the root-to-target line leaves both bone
    // lengths and the end point as they were. If no step clears the floor, the first bend stands.
    for (int step = 1; step <= 36; ++step) {
      const float a = static_cast<float>(step) * 5 * math::kDeg2Rad;
      const Vec3 b = std::cos(a) * bend + std::sin(a) * side;
      const Vec3 j = root + l1 * (cosA * u + sinA * b);
      if (j.y >= floor(j)) {
        bend = b;
        joint = j;
        break;
      }
    }
  }
  // Uses the clamped d, so an out-of-reach target leaves the limb short of it instead of
  // stretching the lower bone.
  const Vec3 end = root + d * u;
  const Vec3 front = frontToPole ? bend : -bend;
  return {BoneRotation(joint - root, front), BoneRotation(end - joint, front)};
}

}  // namespace

const char* SurferBoneName(SurferBone bone) {
  return kBoneNames[bone];
}
SurferBone SurferBoneParent(SurferBone bone) {
  return kParents[bone];
}

// The defaults in SurferSkeleton are proportions for height 1. Heights and lengths scale with
// body.height, while the sideways placing of shoulders and hips follows body.shoulders and
// body.girth alone.
SurferSkeleton MakeSurferSkeleton(const SurferBody& body) {
  SurferSkeleton s;
  const float h = body.height;
  s.rigPosition = Vec3(0, 0.85f * h, -0.2f);
  s.spineOffset *= h;
  s.chestOffset *= h;
  s.headOffset *= h;
  for (int i = 0; i < 2; ++i) {
    s.shoulder[i] = Vec3(s.shoulder[i].x * body.shoulders, s.shoulder[i].y * h, 0);
    s.hip[i] = Vec3(s.hip[i].x * body.girth, s.hip[i].y * h, 0);
  }
  s.upperArm *= h;
  s.lowerArm *= h;
  s.hand *= h;
  s.upperLeg *= h;
  s.lowerLeg *= h;
  s.ankleHeight *= h;
  s.toe *= h;
  s.heel *= h;
  return s;
}

Vec3 SurferBoneOffset(const SurferSkeleton& s, SurferBone bone) {
  switch (bone) {
    case kBoneHips:
      // Standing height with straight legs and soles at y = 0. At height 1 that is 0.07 + 0.87 +
      // 0.03 = 0.97, less the rig's 0.85, giving 0.12; the z terms cancel.
      return Vec3(0, s.ankleHeight + s.LegLength() - s.hip[0].y, s.rigPosition.z) - s.rigPosition;
    case kBoneSpine:
      return s.spineOffset;
    case kBoneChest:
      return s.chestOffset;
    case kBoneHead:
      return s.headOffset;
    case kBoneUpperArmL:
      return s.shoulder[kLeft];
    case kBoneUpperArmR:
      return s.shoulder[kRight];
    case kBoneLowerArmL:
    case kBoneLowerArmR:
      return Vec3(0, -s.upperArm, 0);
    case kBoneHandL:
    case kBoneHandR:
      return Vec3(0, -s.lowerArm, 0);
    case kBoneUpperLegL:
      return s.hip[kLeft];
    case kBoneUpperLegR:
      return s.hip[kRight];
    case kBoneLowerLegL:
    case kBoneLowerLegR:
      return Vec3(0, -s.upperLeg, 0);
    case kBoneFootL:
    case kBoneFootR:
      return Vec3(0, -s.lowerLeg, 0);
    case kSurferBoneCount:
      break;
  }
  return Vec3(0);
}

SurferBonePose Mirrored(const SurferBonePose& p) {
  SurferBonePose m;
  m.hipsPosition = MirroredPoint(p.hipsPosition);
  m.hips = MirroredRotation(p.hips);
  m.spine = MirroredRotation(p.spine);
  m.chest = MirroredRotation(p.chest);
  m.head = MirroredRotation(p.head);
  for (int i = 0; i < 2; ++i) {
    // Each side takes the reflection of the opposite limb, so mirroring twice restores the pose.
    const int o = 1 - i;
    m.wrist[i] = MirroredPoint(p.wrist[o]);
    m.elbowPole[i] = MirroredPoint(p.elbowPole[o]);
    m.ankle[i] = MirroredPoint(p.ankle[o]);
    m.foot[i] = MirroredRotation(p.foot[o]);
    m.kneePole[i] = MirroredPoint(p.kneePole[o]);
  }
  return m;
}

// Points mix in straight lines and rotations by slerp; t is not clamped here.
SurferBonePose Blend(const SurferBonePose& a, const SurferBonePose& b, float t) {
  SurferBonePose r;
  r.hipsPosition = glm::mix(a.hipsPosition, b.hipsPosition, t);
  r.hips = math::Slerp(a.hips, b.hips, t);
  r.spine = math::Slerp(a.spine, b.spine, t);
  r.chest = math::Slerp(a.chest, b.chest, t);
  r.head = math::Slerp(a.head, b.head, t);
  for (int i = 0; i < 2; ++i) {
    r.wrist[i] = glm::mix(a.wrist[i], b.wrist[i], t);
    r.elbowPole[i] = glm::mix(a.elbowPole[i], b.elbowPole[i], t);
    r.ankle[i] = glm::mix(a.ankle[i], b.ankle[i], t);
    r.foot[i] = math::Slerp(a.foot[i], b.foot[i], t);
    r.kneePole[i] = glm::mix(a.kneePole[i], b.kneePole[i], t);
  }
  return r;
}

BoneFrame ChestFrame(const SurferSkeleton& s, const SurferBonePose& p) {
  const BoneFrame hips{p.hipsPosition, p.hips};
  return hips.Child(s.spineOffset, p.spine).Child(s.chestOffset, p.chest);
}

SurferBoneLocals Solve(const SurferSkeleton& s, const SurferBonePose& p, KneeFloor floor) {
  SurferBoneLocals out;
  out.hipsPosition = p.hipsPosition - s.rigPosition;
  out.rotation[kBoneHips] = p.hips;
  out.rotation[kBoneSpine] = p.spine;
  out.rotation[kBoneChest] = p.chest;
  out.rotation[kBoneHead] = p.head;
  const BoneFrame hips{p.hipsPosition, p.hips};
  const BoneFrame chest = ChestFrame(s, p);
  // A knee kept off the deck swings out the way the rider faces, and up.
  Vec3 kneeSwing = p.hips * Vec3(0, 0, 1);
  // Replacing y keeps the swing upward even when the hips face down: a forward of (0, -1, 0)
  // becomes (0, 0.3, 0).
  kneeSwing.y = 0.3f;
  for (int i = 0; i < 2; ++i) {
    const int arm = i == kLeft ? kBoneUpperArmL : kBoneUpperArmR;
    const Reach a = SolveReach(chest.Point(s.shoulder[i]), p.wrist[i], s.upperArm, s.lowerArm,
                               chest.rotation * p.elbowPole[i], false, nullptr, Vec3(0));
    // The reach works in the figure frame, so each result is multiplied by its parent's inverse to
    // make it local. The + 1 and + 2 rely on the enum listing each limb's bones in a row from the
    // root.
    out.rotation[arm] = glm::inverse(chest.rotation) * a.upper;
    out.rotation[arm + 1] = glm::inverse(a.upper) * a.lower;
    out.rotation[arm + 2] = Quat(1, 0, 0, 0);
    const int leg = i == kLeft ? kBoneUpperLegL : kBoneUpperLegR;
    const Reach l = SolveReach(hips.Point(s.hip[i]), p.ankle[i], s.upperLeg, s.lowerLeg,
                               hips.rotation * p.kneePole[i], true, floor, kneeSwing);
    out.rotation[leg] = glm::inverse(hips.rotation) * l.upper;
    out.rotation[leg + 1] = glm::inverse(l.upper) * l.lower;
    // Cancels the leg's rotation, so the foot keeps the figure-frame angle the pose asks for
    // however the knee bends. The hand above has no such target and simply follows the forearm.
    out.rotation[leg + 2] = glm::inverse(l.lower) * p.foot[i];
  }
  return out;
}

void BoneFrames(const SurferSkeleton& s, const SurferBoneLocals& locals, BoneFrame out[kSurferBoneCount]) {
  const BoneFrame rig{s.rigPosition, Quat(1, 0, 0, 0)};
  for (int b = 0; b < kSurferBoneCount; ++b) {
    const SurferBone bone = static_cast<SurferBone>(b);
    const SurferBone parent = SurferBoneParent(bone);
    const BoneFrame& from = parent == kSurferBoneCount ? rig : out[parent];
    // The hips are the one bone whose offset comes from the solved pose; the rest use the
    // skeleton's fixed offsets.
    const Vec3 offset = bone == kBoneHips ? locals.hipsPosition : SurferBoneOffset(s, bone);
    out[b] = from.Child(offset, locals.rotation[b]);
  }
}

}  // namespace kelpa
