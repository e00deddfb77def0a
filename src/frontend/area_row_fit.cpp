#include "frontend/area_row_fit.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/ui_root.h"

namespace kelpa {

void AreaRowFit::Update() {
  // The design height seen grows from 720 at 16:9 to 960 at 4:3.
  const float spare = UIRoot::VisibleDesignRect().height - static_cast<float>(UIRoot::kDesignHeight);
  const float t = std::clamp(
      spare / (static_cast<float>(UIRoot::kDesignWidth) * 0.75f - UIRoot::kDesignHeight), 0.0f, 1.0f);
  const float s = 1 + (maxScale - 1) * t;
  transform().localScale = Vec3(s, s, 1);
}

}  // namespace kelpa
