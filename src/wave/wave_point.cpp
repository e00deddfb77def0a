#include "wave/wave_point.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "frame/global.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/render/material.h"
#include "platform/render/render_components.h"
#include "wave/wave_move.h"

namespace kelpa {
namespace {

constexpr int kStages = 5;           // a joint's stages 0..4; index 5 once finished
constexpr float kFullWeight = 100;   // progress at which a stage ends
constexpr float kMellowJump = 500;   // a mellow joint's code leaves the hollow bands after stage 0
constexpr float kWaiting = -1;       // a delay of exactly -1: wait for a neighbour
constexpr float kLinkedCap = 0.5f;   // once linked, the next joint's countdown is capped at this
constexpr int kFixedRateJoints = 5;  // the first joints rise at fixed rates, whatever their speed
constexpr int kUsableEndJoints = 3;  // the last joints answer -1

// The first five joints: 70, 65, 60, 55, 50 units per second.
float FixedRate(int k) {
  return 70.0f - 5.0f * static_cast<float>(k);
}

std::string FloatText(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

RenderComponent* RendererOf(const GameObject* obj) {
  return obj ? obj->GetComponent<RenderComponent>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- set-up

void WavePoint::Awake() {
  Global::spotNo = spotNo;
  switch (spotNo) {
    case Global::SPOT_SNAPPER:
      directionLeft = false;
      break;
    case Global::SPOT_TEAHUPOO:
      directionLeft = true;
      break;
    case Global::SPOT_JBAY:
      directionLeft = false;
      break;
    case Global::SPOT_TRESTLES:
      directionLeft = Random::Range(0, 2) == 0;
      break;
    case Global::SPOT_PIPELINE:
      directionLeft = Random::Range(0, 3) >= 1;
      break;
    case Global::SPOT_BRAZIL:
      directionLeft = Random::Range(0, 9) <= 4;
      break;
    case Global::SPOT_PORTUGAL:
      directionLeft = Random::Range(0, 8) <= 4;
      break;
    default:
      break;  // the scene's own value stands
  }
  if (GameObject* player = GameObject::Find("Player")) pf = player->GetComponent<WaveRider>();
  quantity = directionLeft ? quantityLeft : quantityRight;
  wave = GameObject::FindWithTag("wave");
  GameObject* sceneWave = wave;
  SelectWave(wave);
  // A wave set's variant copy takes over: the scene's own segment would double the first one.
  if (sceneWave && wave != sceneWave) sceneWave->SetActive(false);
}

void WavePoint::Start() {
  counter = 0;
  timeSpend = 0;
  if (GameObject* camObj = GameObject::Find("Main Camera")) cam = camObj->GetComponent<WaveCameraLink>();
  deadLine = quantity - 20;

  if (Global::lowLevel) {
    MaterialPtr slow;
    if (Global::spotNo >= 0 && Global::spotNo < static_cast<int>(slowMaterials.size())) {
      slow = Resources::Load<Material>("Materials/" + slowMaterials[static_cast<size_t>(Global::spotNo)]);
    }
    if (RenderComponent* r = RendererOf(wave)) {
      r->SetSharedMaterial(0, slow);
      r->SetSharedMaterial(1, slow);
    }
    if (RenderComponent* r = RendererOf(GameObject::Find("flatface"))) r->SetSharedMaterial(0, slow);
  }

  SpawnWave();
  BuildWave();
  built_ = true;

  Log::Info("!start sizeX=" + FloatText(TemplateWidth()));
  // The freed-memory collection asked for here has nothing to do without a garbage collector.
}

float WavePoint::TemplateWidth() const {
  const RenderComponent* r = RendererOf(wave);
  return r ? r->WorldBounds().Size().x : 0.0f;
}

bool WavePoint::EffectiveDirectionLeft() const {
  return Global::mirror != directionLeft;
}

void WavePoint::SpawnWave() {
  waveMoveList.clear();
  waveJointArray.clear();
  if (!wave) return;
  waveMoveList.push_back(wave->GetComponent<WaveMove>());
  const float width = TemplateWidth();
  waveHalfWidth = width / 2;
  const float step = EffectiveDirectionLeft() ? -width : width;
  const Vec3 origin = wave->transform.Position();
  const Quat rotation = wave->transform.Rotation();
  waveMoveList.reserve(static_cast<size_t>(quantity > 1 ? quantity : 1));
  for (int n = 1; n < quantity; ++n) {
    GameObject* copy =
        GameObject::Instantiate(wave, origin + Vec3(step * static_cast<float>(n), 0, 0), rotation);
    WaveMove* segment = copy ? copy->GetComponent<WaveMove>() : nullptr;
    if (segment) segment->waveIndex = n;
    waveMoveList.push_back(segment);
  }
  waveJointArray.assign(waveMoveList.size() - 1, WaveJoint{});
}

// ---------------------------------------------------------------- virtual defaults

void WavePoint::BeginBreak(float /*posX*/) {}

void WavePoint::AddWaveForce() {
  if (pf) pf->AddWaveForce();
}

void WavePoint::SelectWave(GameObject*& /*rWave*/) {}

void WavePoint::BuildWave() {}

int WavePoint::GetWaveNo(float x) {
  const float width = TemplateWidth();
  if (width <= 0) return 0;
  return math::RoundToInt(x / width);
}

// ---------------------------------------------------------------- the joint step

void WavePoint::MyFixedUpdate() {
  StepJoints(true);
}

void WavePoint::StepJoints(bool firstFiveFixedRates) {
  // Works on the first step and every second one after it; its rates are doubled to match, its
  // countdowns are not (a builder's delay of D lasts 2 D seconds).
  const bool workStep = counter % 2 == 0;
  ++counter;
  if (!workStep) return;
  const float dt = Time::fixedDeltaTime();
  const int count = static_cast<int>(waveJointArray.size());
  for (int k = 0; k < count; ++k) {
    WaveJoint& j = waveJointArray[static_cast<size_t>(k)];
    if (j.delay == kWaiting || !j.move) continue;
    if (j.delay > 0) {
      j.delay -= dt;
      continue;
    }
    if (j.index >= kStages) continue;

    const int mode = j.mode == WAVETYPE_MELLOW ? WAVETYPE_MELLOW : WAVETYPE_HOLLOW;
    const int kind = waveKinds[mode][j.index];
    const float rate = firstFiveFixedRates && k < kFixedRateJoints ? FixedRate(k) : j.speed;
    const float d = 2 * rate * dt;
    j.totalValue += d;
    j.value += d;

    float progress = j.value;
    if (j.value >= kFullWeight) {
      progress = kFullWeight;
      WriteWeights(k, kind, kFullWeight);
      const size_t rateIndex = static_cast<size_t>(mode * kStages + j.index);
      if (rateIndex < waveSpeed.size()) j.speed = waveSpeed[rateIndex];
      if (mode == WAVETYPE_MELLOW && j.index == 0) j.totalValue += kMellowJump;
      // The small tolerance keeps float drift from dropping a finished stage's hundred.
      j.totalValue = std::floor(j.totalValue / 100 + 1e-4f) * 100;
      ++j.index;
      j.value = 0;
    }

    StartNeighbours(k, progress);
    WriteWeights(k, kind, progress);
  }
  timeSpend += dt;
}

void WavePoint::StartNeighbours(int k, float progress) {
  const int count = static_cast<int>(waveJointArray.size());
  WaveJoint& j = waveJointArray[static_cast<size_t>(k)];
  WaveJoint* next = k + 1 < count ? &waveJointArray[static_cast<size_t>(k + 1)] : nullptr;
  if (j.linked && next) {
    if (next->delay > kLinkedCap) next->delay = kLinkedCap;
    if (next->mode != j.mode && next->mode > 0) next->delay = 0;
    return;
  }
  if (progress < j.nextThreshold) return;
  if (k > 0) {
    WaveJoint& prev = waveJointArray[static_cast<size_t>(k - 1)];
    if (prev.delay == kWaiting) prev.delay = 0;
  }
  if (next && next->delay == kWaiting) next->delay = 0;
  if (k + 2 < count) {
    WaveJoint& afterNext = waveJointArray[static_cast<size_t>(k + 2)];
    if (next->mode == WAVETYPE_HOLLOW && afterNext.mode == WAVETYPE_MELLOW) afterNext.delay = 0;
  }
  j.linked = true;
}

void WavePoint::WriteWeights(int k, int shapeKind, float weight) {
  const int count = static_cast<int>(waveMoveList.size());
  if (k < 0 || k + 1 >= count) return;
  WaveMove* a = waveMoveList[static_cast<size_t>(k)];
  WaveMove* b = waveMoveList[static_cast<size_t>(k + 1)];
  // Each segment carries a shape for its -X edge (2K) and one for its +X edge (2K+1).
  const bool left = EffectiveDirectionLeft();
  const int towardsNext = left ? 2 * shapeKind : 2 * shapeKind + 1;
  const int towardsPrev = left ? 2 * shapeKind + 1 : 2 * shapeKind;
  if (a) a->SetBlendShapeWeight(towardsNext, weight);
  if (b) b->SetBlendShapeWeight(towardsPrev, weight);
}

// ---------------------------------------------------------------- the breaking state

void WavePoint::MyUpdate() {
  // The segments far from the surfer are not drawn and the wave has two ends: over its outermost
  // drawn segment on each side it lies down into the sea, so neither end shows its cross-section.
  const float width = TemplateWidth();
  float from = 0, to = 0, fade = 0;
  bool any = false;
  for (const WaveMove* m : waveMoveList) {
    if (!m || !m->Drawn()) continue;
    const float x = m->transform().Position().x, half = 0.5f * width * m->transform().localScale.x;
    from = any ? std::min(from, x - half) : x - half;
    to = any ? std::max(to, x + half) : x + half;
    fade = std::max(fade, 2 * half);
    any = true;
  }
  for (WaveMove* m : waveMoveList) {
    if (m) m->SetDrawnStretch(from, to, any ? fade : 0.0f);
  }
}

int WavePoint::GetWaveState(float targetX) {
  if (!built_) return 0;
  int a = GetWaveNo(std::fabs(targetX));
  if (a > deadLine && !waveJointArray.empty()) waveJointArray.back().delay = 0;
  return StateCode(a);
}

int WavePoint::PeekWaveState(float targetX) {
  if (!built_) return 0;
  return StateCode(GetWaveNo(std::fabs(targetX)));
}

int WavePoint::StateCode(int a) const {
  const int count = static_cast<int>(waveJointArray.size());
  if (a < 0) a = 0;  // a wave set's own numbering may start before the origin
  if (a >= count - kUsableEndJoints) return -1;
  const float t0 = waveJointArray[static_cast<size_t>(a)].totalValue;
  const float t1 = waveJointArray[static_cast<size_t>(a + 1)].totalValue;
  // Across a hollow and a mellow joint the mellow code stands on its own.
  if (t0 > 500 && t1 <= 500) return math::RoundToInt(t0);
  if (t1 > 500 && t0 <= 500) return math::RoundToInt(t1);
  return math::RoundToInt((t0 + t1) / 2);
}

}  // namespace kelpa
