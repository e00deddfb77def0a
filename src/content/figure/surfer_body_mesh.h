#pragma once
// The low-poly rider's parts: one mesh per bone, in that bone's frame, sampling the surfer atlas
// (suit green, bib red, skin, hair, face).

#include "content/figure/surfer_body.h"
#include "content/figure/surfer_skeleton.h"
#include "platform/render/mesh.h"

namespace kelpa {

MeshPtr BuildSurferPartMesh(SurferBone bone, const SurferBody& body, const SurferSkeleton& skeleton);

}  // namespace kelpa
