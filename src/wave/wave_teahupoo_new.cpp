#include <algorithm>
#include <cmath>

#include "frame/global.h"
#include "frame/stored_keys.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "wave/wave_move.h"
#include "wave/wave_set_layout.h"
#include "wave/wave_sets.h"

namespace kelpa {

void WaveTeahupooNew::SelectWave(GameObject*& rWave) {
  if (Global::GameMode == Global::GAMEMODE_TOUR) {
    const int round = std::clamp(Global::roundNo, 0, 3);
    waveObjectNo = compWaveArray[round][Random::Range(0, 7)];
  } else if (Stored::TeahupooWon.Get() != 0) {
    waveObjectNo = Random::Range(0, 1);
  } else {
    // The big one stays rare until the player has won here.
    waveObjectNo = Random::Range(0, 5) == 0 ? 1 : 0;
  }
  const auto v = static_cast<size_t>(waveObjectNo);

  GameObject* camObj = GameObject::Find("Main Camera");
  WaveCameraLink* camera = camObj ? camObj->GetComponent<WaveCameraLink>() : nullptr;
  if (camera && v < tubeCams.size()) camera->tubeCamPos = tubeCams[v];

  if (pf && v < waveHeights.size() && v < tubeLimits.size() && v < pulloutLimits.size()) {
    pf->waveHeightMax = waveHeights[v][0];
    pf->waveHeightMin = waveHeights[v][1];
    pf->tubeLimitMax = tubeLimits[v][0];
    pf->tubeLimitMin = tubeLimits[v][1];
    pf->pullOutZ = pulloutLimits[v];
  }
  wave_sets::TakeVariant(*this, waveObjectNo, rWave);
}

void WaveTeahupooNew::SpawnWave() {
  GameObject* tmpl = wave;
  waveMoveList.clear();
  waveJointArray.clear();
  if (!tmpl) return;
  WaveMove* first = wave_sets::SegmentOf(tmpl);
  if (!dynamic_cast<WaveTMove*>(first)) {
    Log::Warning("the Teahupoo wave \"" + tmpl->name + "\" should carry WaveTMove segments");
  }
  waveMoveList.assign(1, first);
  const float halfWidth = TemplateWidth() / 2;
  waveHalfWidth = halfWidth;
  // Five cells of 0.4 half widths per normal segment.
  uniformWaveList.assign(5, 0);

  const bool left = EffectiveDirectionLeft();
  const Quat rotation = tmpl->transform.Rotation();
  float centre = tmpl->transform.Position().x;
  float previousHalf = halfWidth;
  for (int n = 1; n < quantity; ++n) {
    float s = 1;
    // The big wave widens after its take-off zone and narrows again for its last 34 segments.
    if (waveObjectNo == 1 && n >= 7 + Random::Range(0, 4)) s = n <= quantity - 35 ? 1.2f : 1.0f;
    const float x = wave_sets::NextCentre(left, centre, previousHalf, halfWidth, s);

    GameObject* obj = GameObject::Instantiate(tmpl, Vec3(x, 0, 0), rotation);
    obj->transform.localScale = Vec3(s, 1, 1);
    WaveMove* segment = wave_sets::SegmentOf(obj);
    if (segment) segment->waveIndex = n;
    waveMoveList.push_back(segment);
    uniformWaveList.insert(uniformWaveList.end(), s != 1 ? 6 : 5, n);
    centre = x;
    previousHalf = halfWidth * s;
  }
  waveJointArray.assign(waveMoveList.size() - 1, WaveJoint{});
}

int WaveTeahupooNew::GetWaveNo(float x) {
  return wave_sets::LookUp(uniformWaveList, std::fabs(x), 0.4f * waveHalfWidth);
}

void WaveTeahupooNew::AddWaveForce() {
  if (!pf) return;
  const float y = pf->surferPos.y;
  const float low = pf->waveHeightMin;
  if (y < low || (pf->waveHeightMax - low > 1 && y < low + 0.5f)) WavePoint::AddWaveForce();
}

// No peaks: the wave peels from its start to its end. With nothing else drawn every wave of a
// variant would be the same wave and ride the same, so each breaks at a pace of its own: all its
// rates, the take-off zone's included, scaled by one draw. Only slower than the spot's: a faster
// wave closes out over the take-off.
void WaveTeahupooNew::BuildWave() {
  const float pace = Random::Range(1 - kPaceSpread, 1.0f);
  for (float& rate : waveSpeed) rate *= pace;
  StartJoints(0, 5, 0.06f, WAVETYPE_HOLLOW, 80 * pace);
  SetNormalBreak(JointCount() - i, WAVETYPE_HOLLOW);
}

}  // namespace kelpa
