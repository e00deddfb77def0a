/*
 * Steps a surfer figure's pose by hand and reads back where its bones end up. Animator parameters
 * go in through Anim, Settle then advances the pose in fixed frames, and Bone and BonePosition
 * look up the result.
 */
#pragma once
// Helpers for the surfer figure tests: a figure at the origin, its bones' places, stepping.

#include <functional>
#include <string>

#include "content/figure/surfer_figure.h"
#include "content/figure/surfer_pose.h"
#include "content/figure/surfer_skeleton.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"

namespace kelpa::surfer_test {

constexpr float kFrame = 1.0f / 30;

inline Animator& Anim(GameObject* figure) {
  return *figure->GetComponent<Animator>();
}
inline SurferPose& Pose(GameObject* figure) {
  return *figure->GetComponent<SurferPose>();
}

// Runs whole frames until the time is covered, so 0.15 s takes five; the small slack absorbs
// rounding in t that could add a frame.
inline void Settle(GameObject* figure, float seconds) {
  for (float t = 0; t < seconds - 1e-6f; t += kFrame) Pose(figure).Step(kFrame);
}

// Searches depth first and gives null when no name matches; the rig must still hang under the
// figure.
inline GameObject* Bone(GameObject* figure, SurferBone b) {
  // Bones are unique names below the rig.
  std::function<Transform*(Transform*)> find = [&](Transform* t) -> Transform* {
    for (Transform* c : t->Children()) {
      if (c->gameObject()->name == SurferBoneName(b)) return c;
      if (Transform* f = find(c)) return f;
    }
    return nullptr;
  };
  Transform* t = find(figure->transform.Find("rig"));
  return t ? t->gameObject() : nullptr;
}

// A bone's origin in the figure's frame.
inline Vec3 BonePosition(GameObject* figure, SurferBone b) {
  // Undoes the figure's own transform, so bones of differently placed or rolled figures compare
  // directly.
  return figure->transform.InverseTransformPoint(Bone(figure, b)->transform.Position());
}

// The same bone on the other side.
inline SurferBone OtherSide(SurferBone b) {
  // Applied twice it gives the first bone back; a bone without a case returns itself.
  switch (b) {
    case kBoneUpperArmL:
      return kBoneUpperArmR;
    case kBoneLowerArmL:
      return kBoneLowerArmR;
    case kBoneHandL:
      return kBoneHandR;
    case kBoneUpperArmR:
      return kBoneUpperArmL;
    case kBoneLowerArmR:
      return kBoneLowerArmL;
    case kBoneHandR:
      return kBoneHandL;
    case kBoneUpperLegL:
      return kBoneUpperLegR;
    case kBoneLowerLegL:
      return kBoneLowerLegR;
    case kBoneFootL:
      return kBoneFootR;
    case kBoneUpperLegR:
      return kBoneUpperLegL;
    case kBoneLowerLegR:
      return kBoneLowerLegL;
    case kBoneFootR:
      return kBoneFootL;
    default:
      return b;
  }
}

}  // namespace kelpa::surfer_test
