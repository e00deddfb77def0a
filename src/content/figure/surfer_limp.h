#pragma once
// The rider after a wipe-out: the ride lets the rig go as a free body and destroys the figure, and
// with it the pose logic (SurferPose), so the bones would keep the pose of the moment. This rides on
// the rig and, once the rig hangs from nothing, eases the bones into a limp body rocked by the water
// (LimpPose), the physics tumbling the rig as before.
//
// Presentation clock: it runs every frame in Update with the frame time and touches only the bones
// under the rig, never the rig, its collider or its body, so nothing of the ride depends on it.

#include "content/figure/surfer_skeleton.h"
#include "platform/core/game_object.h"

namespace kelpa {

class SurferLimp : public ComponentT<SurferLimp> {
 public:
  // s, time constant of the approach from the last pose to the limp one: the thrown rider goes
  // loose over about half a second.
  static constexpr float kLetGoTime = 0.18f;

  // The body's joints; set by the figure's builder.
  SurferSkeleton skeleton;

  void Update() override;
  void RemapReferences(const ReferenceRemap& remap) override;
  // One step of dt seconds (Update passes the frame time).
  void Step(float dt);

  bool letGo() const { return letGo_; }
  float secondsLetGo() const { return time_; }

 private:
  bool Bind();

  bool letGo_ = false;
  float time_ = 0;
  Ref<GameObject> bones_[kSurferBoneCount];  // found when let go; under this rig
  Quat from_[kSurferBoneCount];              // the bones' turns at the moment he was let go
  Vec3 fromHips_{0};
};

}  // namespace kelpa
