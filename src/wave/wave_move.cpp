#include "wave/wave_move.h"

#include <cmath>
#include <string>

#include "frame/global.h"
#include "platform/core/time.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/render_components.h"

namespace kelpa {
namespace {

constexpr int kLowLevelRenderLimit = 30;
constexpr int kWallShapeA = 12;  // shape kind 6: stage 2 of a mellow joint
constexpr int kWallShapeB = 13;
constexpr int kSprayShapeA = 6;  // shape kind 3: the lip of a hollow joint lands
constexpr int kSprayShapeB = 7;
constexpr float kSprayWeight = 80;
constexpr float kRisingSpeed = 0.01f;  // per-step vertical displacement that counts as moving up

// Path of `child` below `root` ("A/B"), empty when it is not a descendant.
std::string PathBelow(const Transform& root, const Transform* child) {
  std::string path;
  for (const Transform* t = child; t && t != &root; t = t->Parent()) {
    if (!t->Parent()) return {};
    path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
  }
  return path;
}

}  // namespace

void WaveMove::Awake() {
  GameObject* obj = gameObject();
  skin_ = obj->GetComponent<SkinnedMeshRenderer>();
  collider_ = obj->GetComponent<MeshCollider>();
  wall = nullptr;
  spray_ = nullptr;
  ResolveSprayObject();
  const int shapes = skin_ ? skin_->BlendShapeCount() : 0;
  appliedWeights_.assign(static_cast<size_t>(shapes), 0.0f);
  for (int s = 0; s < shapes; ++s) appliedWeights_[static_cast<size_t>(s)] = skin_->GetBlendShapeWeight(s);

  bakedMesh_.reset();
  spareMesh_.reset();
  Bake();
  bakeCount_ = 0;  // the creation bake does not count

  bsWeight.assign(static_cast<size_t>(shapes), BlendShapeWeight{});
  waveWidth = skin_ ? skin_->WorldBounds().Size().x : 0.0f;
  changed = false;
  visible = false;
}

void WaveMove::Start() {
  if (Global::lowLevel) renderLimit = kLowLevelRenderLimit;
  for (Transform* child : transform().Children()) {
    GameObject* c = child->gameObject();
    if (c->IsDestroyed() || !c->CompareTag("wall")) continue;
    wall = c->GetComponent<MeshCollider>();
    if (wall) wall->SetEnabled(false);
    break;
  }
  if (GameObject* player = GameObject::Find("Player")) pf = player->GetComponent<WaveRider>();
  if (bottomHitParticle) spray_ = bottomHitParticle->GetComponent<ParticleSystem>();
}

bool WaveMove::Drawn() const {
  return skin_ && skin_->enabled();
}

void WaveMove::SetDrawnStretch(float fromX, float toX, float fade) {
  if (!skin_) return;
  for (const MaterialPtr& m : skin_->sharedMaterials) {
    if (!m) continue;
    m->fadeFromX = fromX;
    m->fadeToX = toX;
    m->fadeLength = fade;
  }
}

void WaveMove::SetBlendShapeWeight(int index, float value) {
  if (index < 0 || index >= static_cast<int>(bsWeight.size())) return;
  BlendShapeWeight& w = bsWeight[static_cast<size_t>(index)];
  w.value = value;
  w.updated = true;
}

void WaveMove::MyFixedUpdate() {
  ScrollUV();

  const float surferX = pf ? pf->surferPos.x : 0.0f;
  posDiff = std::fabs(transform().Position().x - surferX);
  if (skin_) {
    if (posDiff > static_cast<float>(renderLimit)) {
      skin_->SetEnabled(false);
      if (spray_ && spray_->isPlaying()) spray_->Stop();
    } else {
      skin_->SetEnabled(true);
    }
    visible = skin_->isVisible;
  }

  // Weights wait while the segment is out of view or not drawn; the latest request for each shape wins.
  if (visible && skin_ && skin_->enabled()) ApplyPendingWeights();

  // The collision mesh only matters under the surfer: rebuild it there, after a change.
  if (changed && visible && posDiff <= waveWidth) {
    Bake();
    changed = false;
  }
}

void WaveMove::ApplyPendingWeights() {
  const size_t n = bsWeight.size();
  for (size_t idx = 0; idx < n; ++idx) {
    BlendShapeWeight& w = bsWeight[idx];
    if (!w.updated) continue;
    const int index = static_cast<int>(idx);
    skin_->SetBlendShapeWeight(index, w.value);
    appliedWeights_[idx] = w.value;
    w.updated = false;
    changed = true;
    if (wall) {
      // A mellow section's wall stands only against a surfer hitting the lip on the way up; the
      // highest index applied in a step decides.
      const bool wallShape = index == kWallShapeA || index == kWallShapeB;
      const bool hitting = pf && pf->landing && pf->surferVel.y > kRisingSpeed && pf->offTheLipTime != 0;
      wall->SetEnabled(wallShape && hitting);
    }
    if ((index == kSprayShapeA || index == kSprayShapeB) && w.value > kSprayWeight && spray_) spray_->Play();
  }
}

void WaveMove::Bake() {
  if (!skin_ || !skin_->sharedMesh()) return;
  const Mesh& base = *skin_->sharedMesh();
  // Bake into a mesh nobody else holds: whoever kept the previous collision mesh keeps it unchanged.
  const bool reuse = spareMesh_ && spareMesh_.use_count() == 1;
  MeshPtr target = reuse ? spareMesh_ : std::make_shared<Mesh>();
  // Rays need the triangles only: no normals, which are most of a full bake's work.
  ApplyBlendShapes(base, appliedWeights_, target->vertices, nullptr);
  if (!reuse) target->subMeshes = base.subMeshes;
  target->MarkChanged();
  spareMesh_ = bakedMesh_;
  bakedMesh_ = target;
  if (collider_) collider_->SetMesh(bakedMesh_);
  ++bakeCount_;
}

void WaveMove::ScrollUV() {
  if (!Global::lowLevel || !skin_) return;
  if (Material* m = skin_->material(0)) m->mainTextureOffset = Vec2(0, -0.3f * Time::time());
}

void WaveTMove::ScrollUV() {
  if (!skin_) return;
  if (Material* m = skin_->material(0)) m->mainTextureOffset = Vec2(0, -0.5f * Time::time());
}

void WaveMove::ResolveSprayObject() {
  if (!bottomHitParticle) return;
  const std::string path = PathBelow(transform(), &bottomHitParticle->transform);
  if (!path.empty()) {
    sprayPath_ = path;
    return;
  }
  // A copy still points at its original's spray: take the same child of this copy.
  if (!sprayPath_.empty()) {
    Transform* own = transform().Find(sprayPath_);
    bottomHitParticle = own ? own->gameObject() : nullptr;
  }
}

}  // namespace kelpa
