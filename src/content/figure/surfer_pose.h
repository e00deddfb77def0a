#pragma once
// The surfer figure's animator logic: reads the parameters the ride sets on the figure's
// Animator and eases the bones towards the matching pose, and reports the playing state (layer 0)
// with its tag, "stall" for the stall and barrel poses, which the stall logic waits for.
//
// Presentation clock: it runs every frame in Update with the frame time, headless too; nothing
// of the ride's simulation depends on it except that tag. A new pose fades in from the pose of
// the moment with a smooth exponential approach; the animator reports the new state once that blend
// is kStateSwitch of the way there, so the tag comes a little after "Stall" is set and stays a
// little after it is cleared, as a blended transition would.
//
// It never moves the figure's own transform (the ride eases that) nor the rig (a free body after
// a wipe-out); only the bones under the rig. It reads the water round the rider (ray casts of
// the wave's collider, where there is one) to keep him out of it: upright on a rolled board when
// his head went under, crouched under a lip.

#include <string>

#include "content/figure/surfer_poses.h"
#include "content/figure/surfer_skeleton.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"

namespace kelpa {

class Animator;

class SurferPose : public ComponentT<SurferPose> {
 public:
  // s, time constant of the approach to a new pose: about 60 % there after 0.14 s, 90 % after 0.27 s.
  static constexpr float kBlendTime = 0.07f;
  static constexpr float kStateSwitch = 0.6f;      // share of a blend at which the new state is reported
  static constexpr float kStrokesPerSpeed = 0.9f;  // strokes per second per unit of "PaddleSpeed"
  static constexpr float kMaxStrokeRate = 1.6f;    // strokes per second
  static constexpr float kPushUpTime = 0.18f;      // s of the pop-up spent pressing up
  static constexpr float kPopUpTime = 0.45f;       // s from "TakeOff" to the stance
  static constexpr float kLandingTime = 0.3f;      // s of the compression after "justLanded"
  // "AccelTrigger" pumps the board: the rider sinks and rises once over kPumpTime; a trigger set
  // again while a pump runs waits for it, so holding it set pumps in a steady rhythm.
  static constexpr float kPumpTime = 0.45f;   // s
  static constexpr float kPumpDepth = 0.13f;  // how far the hips sink at the bottom of a pump
  // The ride rolls the whole figure, board and rider, into its turns; a rider rolled as far as
  // his rail lays his head into a steep face. He pivots on his feet back up by this share of the
  // figure's roll, so the rail bites and the body stays out of the wave; all the way up for a
  // while when his head has gone under all the same.
  static constexpr float kUpright = 0.5f;
  static constexpr float kHeadUnderHold = 0.5f;  // s
  // A standing rider under a lip lower than his head crouches under it, hips down and back bent,
  // his head by up to this much (a share of his height) with this much room left above it.
  static constexpr float kDeepestDuck = 0.35f;
  static constexpr float kHeadRoom = 0.12f;
  // Limbs keep this far off the face: a trailing hand skims over the water instead of cutting into
  // it, a knee swings away from it, a paddler's feet come up out of a steep face behind him. The
  // lifts come at once (nothing is drawn inside the wave) and ease off at the blend's pace.
  static constexpr float kLimbClearance = 0.02f;
  // Toes over a buried rail turn along the board by up to this much, degrees.
  static constexpr float kToeTurnMax = 40;
  static constexpr float kLiftRelease = 0.25f;  // s, time constant of a lift easing off
  // A head or chest that would go into the face (bent into it in a deep turn or under a lip) takes
  // the trunk over from the hips towards the face's normal, by up to this much, degrees.
  static constexpr float kLeanMax = 45;
  // A rider pressing up off a board sunk in a steep face lifts his hips clear of it, by up to this.
  static constexpr float kHipsLiftMax = 0.25f;

  // The body's joints; set by the figure's builder.
  SurferSkeleton skeleton;

  void Awake() override;
  void Update() override;
  void RemapReferences(const ReferenceRemap& remap) override;

  // One step of dt seconds (Update passes the frame time).
  void Step(float dt);

  SurferPoseKind kind() const { return kind_; }
  int variant() const { return variant_; }  // as shown: the regular-foot variant before mirroring
  // Through the current stroke, 0..1; it advances only while paddling.
  float strokePhase() const { return strokePhase_; }
  // The blended pose applied last, in the figure's frame.
  const SurferBonePose& pose() const { return pose_; }
  const SurferBoneLocals& locals() const { return locals_; }

 private:
  void Bind();
  void ReadTriggers(Animator& a);
  void SelectPose(const Animator& a);
  void ReportState(Animator& a, float dt);
  // Gives the turn (figure frame) that stood the rider back up from the figure's roll.
  Quat StandUpFromTheRoll(SurferBonePose& pose, float dt);
  // `up`: the way the rider stands, in the world.
  void DuckUnderTheLip(SurferBonePose& pose, Vec3 up, float dt);
  void LeanTheTrunkOutOfTheWater(SurferBonePose& pose, float dt);
  void KeepLimbsOutOfTheWater(SurferBonePose& pose, float dt);
  void ApplyBones();
  void ShareMaterial();

  bool bound_ = false;
  Ref<GameObject> bones_[kSurferBoneCount];
  Ref<GameObject> board_;
  MaterialPtr sharedMaterial_;  // the figure's material as last handed to its parts

  bool started_ = false;
  SurferPoseKind kind_ = SurferPoseKind::Paddle;
  int variant_ = 0;
  bool mirrored_ = false;
  float poseTime_ = 0;  // s since the pose changed
  SurferBonePose from_, pose_;
  SurferBoneLocals locals_;

  std::string pendingState_;
  float stateTime_ = 0;

  bool falling_ = false;  // failed take-off: for the rest of the ride
  bool pulledOut_ = false;
  bool takeOffSeen_ = false;
  float popUpTime_ = kPopUpTime;
  float landingLeft_ = 0;
  float pumpLeft_ = 0;  // s of the pump that runs
  float strokePhase_ = 0;
  float strokeAmount_ = 0;
  float upright_ = kUpright;  // share of the roll taken back, easing between kUpright and 1
  float headUnderLeft_ = 0;   // s the rider keeps standing all the way up
  float duck_ = 0;            // how far the head is down under a lip, in units
  Vec3 hipsLift_{0};          // figure frame, added to the hips of a rider popping up
  Quat lean_{1, 0, 0, 0};     // figure frame, the trunk's turn about the spine's root
  Vec3 wristLift_[2]{};       // figure frame, added to the pose's wrists
  Vec3 ankleLift_[2]{};       // figure frame, added to the ankles of feet off the deck
  float elbowAway_[2]{};      // 0..1: each elbow's pole turned towards elbowAwayPole_
  Vec3 elbowAwayPole_[2]{};   // the face's normal in the chest's frame when the elbow last met it
  float kneeAway_[2]{};       // 0..1: each knee's pole turned towards kneeAwayPole_
  Vec3 kneeAwayPole_[2]{};    // the face's normal in the hips' frame when the knee last met it
  float toeTurn_[2]{};        // degrees each planted foot turns along the board
};

}  // namespace kelpa
