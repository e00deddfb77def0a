#pragma once
// The surfer figure of a ride: a low-poly rider of rigid parts on a bone hierarchy, standing on
// its board, with the Animator the ride drives and the pose logic (SurferPose) behind it.
//
//   "surfer<body>"  tag "Surfer"; Animator (controller "SurferController"), SurferPose, and a
//                   MeshRenderer holding the figure's material: set a material or texture there
//                   and every part of the rider wears it (the ride's recolouring does so)
//     "surfboard"   the board: MeshRenderer, BoxCollider (disabled), kinematic Rigidbody
//     "rig"         the rider's root: SphereCollider (disabled), kinematic Rigidbody
//       "hips" > "spine" > "chest" > "head", "upperArm.L" > "lowerArm.L" > "hand.L" (and .R),
//       "hips" > "upperLeg.L" > "lowerLeg.L" > "foot.L" (and .R)
//
// The figure's origin is where the board's bottom meets the water, under the middle of the
// board; the nose points along +Z. A regular-foot rider faces +X, a goofy one -X.

#include "platform/core/game_object.h"
#include "platform/core/texture.h"
#include "platform/render/material.h"

namespace kelpa {

constexpr const char* kSurferController = "SurferController";

// The figure of roster body 0..3 (anything else builds body 0 with a warning), paddling.
GameObject* BuildSurferFigure(int body, Transform* parent = nullptr);

// The texture of body 0..3 (kSurferAtlasSize square): suit parts pure green, bib parts pure red.
TexturePtr BuildSurferTexture(int body);
MaterialPtr MakeSurferMaterial(TexturePtr texture);

// "surfboard" (body 0's colours unless a material is given).
GameObject* BuildSurfboard(Transform* parent = nullptr, MaterialPtr material = nullptr);
// "brokenboard": the board in two, "surfboard_front" and "surfboard_rear", each a free body
// with a box collider, so they drift apart once the ride detaches them.
GameObject* BuildBrokenBoard(Transform* parent = nullptr, MaterialPtr material = nullptr);

}  // namespace kelpa
