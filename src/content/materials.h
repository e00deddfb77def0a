#pragma once
#include <string>

#include "platform/render/material.h"

namespace kelpa {

// The materials of a ride scene, made by code; the plain "slow" wave materials of the low graphics
// level are resources ("Materials/slow snapper" ...).
MaterialPtr MakeWaterMaterial(int spotNo);
MaterialPtr MakeFoamMaterial();
MaterialPtr MakeOceanMaterial(int spotNo);
MaterialPtr MakeSprayMaterial();
void RegisterMaterialResources();

}  // namespace kelpa
