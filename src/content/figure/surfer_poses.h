#pragma once
// The rider's target poses, for a regular-foot rider (left foot forward, facing +X, the board's
// toe side); the goofy rider takes the mirror image (Mirrored) of the matching regular pose.

#include "content/figure/surfer_skeleton.h"

namespace kelpa {

enum class SurferPoseKind {
  Paddle,     // prone on the board, arms stroking
  PushUp,     // pop-up: chest pressed up off the deck
  PopCrouch,  // pop-up: feet planted, still low
  Ride,       // the stance; variant = the turn pose ("TurnAction" 0..7)
  Fakie,      // riding tail first, looking back down the board
  Stall,      // weight on the tail, arms back; variant 1 = facing left
  Barrel,     // deep crouch with a trailing hand; variant 1 = facing left
  Aerial,     // legs tucked; variant = the grab ("Grab" 0..8)
  Landing,    // the compression after touch-down
  PullOut,    // sitting down on the board
  FailCatch,  // sat up, looking after the wave that got away
  Fall,       // thrown off, arms flailing
};

struct SurferPoseInput {
  int variant = 0;
  float strokePhase = 0;   // paddling: 0..1 through a stroke of the left arm (the right is half a stroke on)
  float strokeAmount = 0;  // paddling: 0 hands resting on the rails .. 1 full strokes
  float time = 0;          // seconds in this pose
};

SurferBonePose RegularPose(const SurferSkeleton& s, SurferPoseKind kind, const SurferPoseInput& in);

// A rider let go in a wipe-out, limp in the water: arms loose out to the sides, knees a little
// bent, the limbs swaying slowly with `time` (seconds); in the rig's frame as the others are.
SurferBonePose LimpPose(const SurferSkeleton& s, float time);

// Knees stay a thigh's thickness above the deck where they are over the board.
float KneeAboveDeck(Vec3 p);

}  // namespace kelpa
