#pragma once
// The rider's bones and a pose of them. A pose is what the pose logic blends: the hips placed in
// the figure's frame, the trunk and head as local turns, and where hands and feet should be
// (figure frame) with the way elbows and knees point; Solve turns that into bone rotations with
// two-bone reaches, so feet stay planted on the deck whatever the hips do.
//
// Bones hang from "rig" (the figure's child that carries the rider's sphere collider). Every
// bone rests upright facing +Z; limbs extend along their bone's -Y; left is -X.

#include "content/figure/surfer_body.h"
#include "platform/core/math.h"

namespace kelpa {

enum SurferBone {
  kBoneHips,
  kBoneSpine,
  kBoneChest,
  kBoneHead,
  kBoneUpperArmL,
  kBoneLowerArmL,
  kBoneHandL,
  kBoneUpperArmR,
  kBoneLowerArmR,
  kBoneHandR,
  kBoneUpperLegL,
  kBoneLowerLegL,
  kBoneFootL,
  kBoneUpperLegR,
  kBoneLowerLegR,
  kBoneFootR,
  kSurferBoneCount,
};

const char* SurferBoneName(SurferBone bone);
// The bone it hangs from; kSurferBoneCount for the hips, which hang from the rig.
SurferBone SurferBoneParent(SurferBone bone);

constexpr int kLeft = 0;
constexpr int kRight = 1;

// Joint offsets (in the parent bone) and lengths of one body.
struct SurferSkeleton {
  Vec3 rigPosition{0, 0.85f, -0.2f};  // in the figure, unrotated
  Vec3 spineOffset{0, 0.10f, 0};
  Vec3 chestOffset{0, 0.19f, 0};
  Vec3 headOffset{0, 0.29f, 0};
  Vec3 shoulder[2]{{-0.19f, 0.24f, 0}, {0.19f, 0.24f, 0}};  // in the chest
  Vec3 hip[2]{{-0.095f, -0.03f, 0}, {0.095f, -0.03f, 0}};   // in the hips
  float upperArm = 0.29f, lowerArm = 0.26f, hand = 0.17f;
  float upperLeg = 0.44f, lowerLeg = 0.43f;
  float ankleHeight = 0.07f;  // ankle joint above the sole
  float toe = 0.18f, heel = 0.07f;
  float LegLength() const { return upperLeg + lowerLeg; }
  float ArmLength() const { return upperArm + lowerArm; }
};

SurferSkeleton MakeSurferSkeleton(const SurferBody& body);
// Where a bone sits in its parent (the hips: their place at rest under the rig).
Vec3 SurferBoneOffset(const SurferSkeleton& s, SurferBone bone);

struct SurferBonePose {
  Vec3 hipsPosition{0, 1, 0};                                   // figure frame
  Quat hips{1, 0, 0, 0};                                        // figure frame
  Quat spine{1, 0, 0, 0}, chest{1, 0, 0, 0}, head{1, 0, 0, 0};  // local to their parents
  Vec3 wrist[2]{};                                              // figure frame
  Vec3 elbowPole[2]{};                               // where each elbow points, in the chest's frame
  Vec3 ankle[2]{};                                   // figure frame
  Quat foot[2]{Quat(1, 0, 0, 0), Quat(1, 0, 0, 0)};  // figure frame
  Vec3 kneePole[2]{};                                // where each knee points, in the hips' frame
  // Elbows and knees are aimed from the trunk they hang on, so a blend between two poses turns
  // them with the trunk instead of swinging them through the limb.
};

// The same pose reflected through the board's centre plane (x = 0), left and right swapped:
// a regular-foot pose becomes the goofy one.
SurferBonePose Mirrored(const SurferBonePose& p);
// From a (t = 0) to b (t = 1).
SurferBonePose Blend(const SurferBonePose& a, const SurferBonePose& b, float t);

// A bone's place in the figure frame.
struct BoneFrame {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 Point(Vec3 local) const { return position + rotation * local; }
  BoneFrame Child(Vec3 offset, const Quat& local) const { return {Point(offset), rotation * local}; }
};
BoneFrame ChestFrame(const SurferSkeleton& s, const SurferBonePose& p);

// Local rotations of every bone (and the hips' local position under the rig).
struct SurferBoneLocals {
  Vec3 hipsPosition{0};
  Quat rotation[kSurferBoneCount];
};
// The lowest a knee may go at a place (figure frame), so legs bend round the board instead of
// through it; nullptr lets them go anywhere.
using KneeFloor = float (*)(Vec3 p);
SurferBoneLocals Solve(const SurferSkeleton& s, const SurferBonePose& p, KneeFloor floor = nullptr);

// Figure-frame places of every bone for a solved pose (tests, the chart).
void BoneFrames(const SurferSkeleton& s, const SurferBoneLocals& locals, BoneFrame out[kSurferBoneCount]);

}  // namespace kelpa
