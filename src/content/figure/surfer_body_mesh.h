#pragma once
// The rider's parts: one smooth low-poly mesh per bone, in that bone's frame, sampling the surfer
// atlas (suit green, bib red, skin, hair, the eyes and lips).

#include "content/figure/surfer_body.h"
#include "content/figure/surfer_skeleton.h"
#include "platform/render/mesh.h"

namespace kelpa {

MeshPtr BuildSurferPartMesh(SurferBone bone, const SurferBody& body, const SurferSkeleton& skeleton);

}  // namespace kelpa
