#include "wave/wave_set_layout.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "wave/wave_move.h"

namespace kelpa::wave_sets {

void TakeVariant(const WavePoint& wp, int variant, GameObject*& rWave) {
  if (variant < 0 || variant >= static_cast<int>(wp.waves.size()) ||
      !wp.waves[static_cast<size_t>(variant)]) {
    Log::Error("wave variant " + std::to_string(variant) + " is missing from waves of \"" +
               wp.gameObject()->name + "\"; the scene's wave is used");
    return;
  }
  GameObject* copy = GameObject::Instantiate(wp.waves[static_cast<size_t>(variant)]);
  // The variants wait inactive in the scene; the copy is the live wave.
  copy->SetActive(true);
  rWave = copy;
}

WaveMove* SegmentOf(GameObject* obj) {
  return obj ? obj->GetComponent<WaveMove>() : nullptr;
}

float NextCentre(bool left, float previousCentre, float previousHalfWidth, float halfWidth, float scale) {
  const float step = previousHalfWidth + halfWidth * scale;
  return left ? previousCentre - step : previousCentre + step;
}

namespace {

// Odds of a change: one in two from the long width, one in three from the short, one in five
// from the normal one.
bool ScaleChanges(float s) {
  if (s == 1.5f) return Random::Range(0, 1) == 0;
  if (s == 0.5f) return Random::Range(0, 2) == 0;
  return Random::Range(0, 4) == 0;
}

float DrawScale() {
  switch (Random::Range(0, 2)) {
    case 2:
      return 1.5f;
    case 1:
      return 0.5f;
    default:
      return 1.0f;
  }
}

// Half widths of length a segment of this scale covers.
int CellsOf(float s) {
  if (s == 0.5f) return 1;
  if (s == 1.5f) return 3;
  return 2;
}

}  // namespace

void LayUnevenSegments(WavePoint& wp, const UnevenLayout& layout) {
  GameObject* tmpl = wp.wave;
  wp.waveMoveList.clear();
  wp.waveJointArray.clear();
  if (!tmpl) return;
  wp.waveMoveList.push_back(SegmentOf(tmpl));
  const float halfWidth = wp.TemplateWidth() / 2;
  wp.waveHalfWidth = halfWidth;
  wp.uniformWaveList = {0, 0};

  const bool left = wp.EffectiveDirectionLeft();
  const Vec3 origin = tmpl->transform.Position();
  const Quat rotation = tmpl->transform.Rotation();
  const float z = layout.keepTemplateZ ? origin.z : 0.0f;
  float centre = origin.x;
  float previousHalf = halfWidth;
  float& s = wp.waveBuildScale;
  s = 1;

  for (int n = 1; n < wp.quantity; ++n) {
    if (ScaleChanges(s)) s = DrawScale();
    if (layout.normalFirstEight && n < 8) s = 1;
    const float x = NextCentre(left, centre, previousHalf, halfWidth, s);

    GameObject* obj = GameObject::Instantiate(tmpl, Vec3(x, 0, z), rotation);
    // A hair wider than the cell so neighbouring segments never show a seam.
    obj->transform.localScale = Vec3(s + 0.02f, 1, 1);
    WaveMove* segment = SegmentOf(obj);
    if (segment) segment->waveIndex = n;
    wp.waveMoveList.push_back(segment);
    wp.uniformWaveList.insert(wp.uniformWaveList.end(), static_cast<size_t>(CellsOf(s)), n);

    if (layout.spray && segment) {
      GameObject* spray =
          GameObject::Instantiate(layout.spray, obj->transform.Position() + Vec3(0, 0, 2), math::Identity());
      // Like the variants, the spray may wait inactive in the scene; each copy is live.
      spray->SetActive(true);
      segment->bottomHitParticle = spray;
    }
    centre = x;
    previousHalf = halfWidth * s;
  }
  wp.waveJointArray.assign(wp.waveMoveList.size() - 1, WaveJoint{});
}

int LookUp(const std::vector<int>& list, float x, float cellWidth) {
  if (list.empty() || !(cellWidth > 0)) return 0;
  const int last = static_cast<int>(list.size()) - 1;
  // Clamped before rounding so a far position cannot overflow the integer.
  const float cell = std::clamp(x / cellWidth, -1.0f, static_cast<float>(last + 1));
  const int k = std::clamp(math::RoundToInt(cell), 0, last);
  return list[static_cast<size_t>(k)];
}

}  // namespace kelpa::wave_sets
