/*
 * Eases the bones from the pose they hold into a limp one once the rig has no parent. The first
 * such Step calls Bind to record the bones and their turns, and later steps blend from that record
 * by the time elapsed.
 */
#include "content/figure/surfer_limp.h"

#include <cmath>

#include "content/figure/surfer_poses.h"
#include "platform/core/time.h"

namespace kelpa {

void SurferLimp::Update() {
  Step(Time::deltaTime());
}

void SurferLimp::RemapReferences(const ReferenceRemap& remap) {
  for (auto& r : bones_) {
    GameObject* g = r.Get();
    remap.Fix(g);
    r = g;
  }
}

bool SurferLimp::Bind() {
  for (int b = 0; b < kSurferBoneCount; ++b) {
    Transform* t = transform().FindDescendant(SurferBoneName(static_cast<SurferBone>(b)));
    // Step then leaves letGo_ false and tries again on its next call.
    if (!t) return false;
    bones_[b] = t->gameObject();
    from_[b] = t->localRotation;
  }
  fromHips_ = bones_[kBoneHips]->transform.localPosition;
  return true;
}

void SurferLimp::Step(float dt) {
  // While the figure carries the rig its pose logic moves the bones.
  if (transform().Parent()) {
    // Makes a later release record its starting pose afresh.
    letGo_ = false;
    return;
  }
  if (!letGo_) {
    if (!Bind()) return;
    letGo_ = true;
    time_ = 0;
  }
  time_ += std::max(dt, 0.0f);
  const SurferBoneLocals limp = Solve(skeleton, LimpPose(skeleton, time_));
  // A critically damped approach, so the body does not snap loose.
  const float x = time_ / kLetGoTime;
  // At 0.18 s x is 1 and the share about 0.26; at 0.54 s it is about 0.80.
  const float share = 1 - (1 + x) * std::exp(-x);
  for (int b = 0; b < kSurferBoneCount; ++b) {
    GameObject* g = bones_[b].Get();
    if (!g) continue;
    g->transform.localRotation = math::Slerp(from_[b], limp.rotation[b], share);
    if (b == kBoneHips) g->transform.localPosition = glm::mix(fromHips_, limp.hipsPosition, share);
  }
}

}  // namespace kelpa
