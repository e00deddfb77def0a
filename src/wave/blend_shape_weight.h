#pragma once

namespace kelpa {

// A blend-shape weight requested by the wave point and not yet applied by its segment.
struct BlendShapeWeight {
  float value = 0;       // 0..100
  bool updated = false;  // requested and not yet applied
};

}  // namespace kelpa
