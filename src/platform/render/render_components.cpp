/*
 * Keeps the state behind what the renderer draws: material ownership, blend shape results, world
 * boxes and particles. Renderers join VisibilitySystem in both constructors and leave it in the
 * destructor. For a skinned mesh, SetSharedMesh sizes the weights and boxes, SetBlendShapeWeight
 * raises shapeVersion_, and DeformedMesh reworks its cached shape when that number has moved on;
 * BakeMesh copies from there. Particles advance in Simulate, which follows the playing flag set by
 * Play and Stop and clears it itself when a run without loop is over.
 */
#include "platform/render/render_components.h"

#include <cmath>
#include <vector>

#include "platform/core/game_object.h"

namespace kelpa {

RenderComponent::RenderComponent() {
  VisibilitySystem::Join(this);
}

// The list place and ownCopy_ are left at their defaults: the copy needs its own entry in
// VisibilitySystem, and its first material(i) has to clone again.
RenderComponent::RenderComponent(const RenderComponent& o)
    : Component(o),
      sharedMaterials(o.sharedMaterials),
      sortingOrder(o.sortingOrder),
      castShadows(o.castShadows) {
  VisibilitySystem::Join(this);
}

RenderComponent::~RenderComponent() {
  VisibilitySystem::Leave(this);
}

// Clones the slot's material on the first call and marks the slot, so later calls return that
// clone. A null slot stays unmarked, so a material put there later is still cloned. Null for an
// index outside sharedMaterials.
Material* RenderComponent::material(int index) {
  if (index < 0) return nullptr;
  const size_t i = static_cast<size_t>(index);
  if (i >= sharedMaterials.size()) return nullptr;
  if (ownCopy_.size() < sharedMaterials.size()) ownCopy_.resize(sharedMaterials.size(), false);
  if (!ownCopy_[i] && sharedMaterials[i]) {
    sharedMaterials[i] = sharedMaterials[i]->Copy();
    ownCopy_[i] = true;
  }
  return sharedMaterials[i].get();
}

void RenderComponent::SetSharedMaterial(int index, MaterialPtr m) {
  if (index < 0) return;
  const size_t i = static_cast<size_t>(index);
  if (sharedMaterials.size() <= i) sharedMaterials.resize(i + 1);
  if (ownCopy_.size() <= i) ownCopy_.resize(i + 1, false);
  sharedMaterials[i] = std::move(m);
  // The new material may be shared with other objects, so the next material(index) must clone it.
  ownCopy_[i] = false;
}

namespace {
// The box of the eight corners as m * Vec4(corner, 1) gives each: glm sums the columns' products
// as (x + y) + (z + w), so the six products and the partial sums shared between corners are made
// once, in that order, and every corner comes out bit for bit. Every renderer asks this every step.
Bounds Transformed(const Bounds& local, const Transform& t) {
  const glm::mat4 m = t.LocalToWorld();
  const Vec4 xs[2] = {m[0] * local.min.x, m[0] * local.max.x};
  const Vec4 ys[2] = {m[1] * local.min.y, m[1] * local.max.y};
  const Vec4 zw[2] = {m[2] * local.min.z + m[3], m[2] * local.max.z + m[3]};
  Bounds out;
  bool first = true;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick min or max for x, y and z: i = 5 (binary 101) is max x, min y, max z.
    const Vec3 w = Vec3((xs[i & 1] + ys[(i >> 1) & 1]) + zw[(i >> 2) & 1]);
    if (first) {
      out.min = out.max = w;
      first = false;
    } else {
      out.Encapsulate(w);
    }
  }
  return out;
}
}  // namespace

Bounds MeshRenderer::WorldBounds() const {
  const MeshFilter* f = gameObject()->GetComponent<MeshFilter>();
  // With nothing to draw the box shrinks to a point at the object's position.
  if (!f || !f->mesh) return Bounds{transform().Position(), transform().Position()};
  return Transformed(f->mesh->GetBounds(), transform());
}

void SkinnedMeshRenderer::SetSharedMesh(MeshPtr mesh) {
  mesh_ = std::move(mesh);
  weights_.assign(mesh_ ? mesh_->blendShapes.size() : 0, 0.0f);
  // Sub-meshes, uv and colours are copied only when the deformed mesh is created, so one made for
  // the previous mesh can't be kept.
  deformed_.reset();
  ++shapeVersion_;
  localBounds_ = mesh_ ? mesh_->GetBounds() : Bounds{};
  reachBounds_ = localBounds_;
  if (mesh_) {
    // Widen by each shape's full delta so the box holds every stage.
    for (const BlendShape& s : mesh_->blendShapes) {
      for (size_t i = 0; i < s.deltaVertices.size() && i < mesh_->vertices.size(); ++i) {
        localBounds_.Encapsulate(mesh_->vertices[i] + s.deltaVertices[i]);
      }
    }
    // Shapes add up (a stage on top of the ones before it), so a vertex reaches as far as all
    // its deltas towards one side together: one shape at a time left a thrown lip above its box.
    const size_t n = mesh_->vertices.size();
    // Negative and positive deltas are summed apart, per axis: shapes moving a vertex by +2 and -1
    // in y give hi 2 and lo -1, where one plain sum would give 1 and miss both ends.
    std::vector<Vec3> lo(n, Vec3(0)), hi(n, Vec3(0));
    auto widen = [&](const std::vector<Vec3>& deltas) {
      for (size_t i = 0; i < deltas.size() && i < n; ++i) {
        lo[i] += glm::min(deltas[i], Vec3(0));
        hi[i] += glm::max(deltas[i], Vec3(0));
      }
    };
    for (const BlendShape& s : mesh_->blendShapes) widen(s.deltaVertices);
    for (size_t i = 0; i < n; ++i) {
      reachBounds_.Encapsulate(mesh_->vertices[i] + lo[i]);
      reachBounds_.Encapsulate(mesh_->vertices[i] + hi[i]);
    }
  }
}

int SkinnedMeshRenderer::BlendShapeCount() const {
  return static_cast<int>(weights_.size());
}

// Ignores an index without a shape, and an unchanged weight costs no rework. The weight is stored
// as given; callers keep it in 0..100, the range reachBounds_ is built for.
void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= BlendShapeCount()) return;
  float& w = weights_[static_cast<size_t>(index)];
  if (w == weight) return;
  w = weight;
  ++shapeVersion_;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || index >= BlendShapeCount()) return 0;
  return weights_[static_cast<size_t>(index)];
}

const Mesh& SkinnedMeshRenderer::DeformedMesh() const {
  static const Mesh empty;
  if (!mesh_) return empty;
  if (!deformed_) {
    deformed_ = std::make_shared<Mesh>();
    deformed_->subMeshes = mesh_->subMeshes;
    deformed_->uv = mesh_->uv;
    deformed_->colors = mesh_->colors;
    // shapeVersion_ starts at 1 and only grows, so 0 forces the blend below on a new mesh.
    deformedVersion_ = 0;
  }
  if (deformedVersion_ != shapeVersion_) {
    ApplyBlendShapes(*mesh_, weights_, deformed_->vertices, &deformed_->normals, &deformed_->uv);
    deformed_->MarkChanged();
    deformedVersion_ = shapeVersion_;
  }
  return *deformed_;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
  const Mesh& d = DeformedMesh();
  out.vertices = d.vertices;
  out.normals = d.normals;
  if (out.subMeshes != d.subMeshes) out.subMeshes = d.subMeshes;
  if (out.uv.size() != d.uv.size()) out.uv = d.uv;
  out.MarkChanged();
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
  return localBounds_;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
  return Transformed(reachBounds_, transform());
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

// Restarts the clock only from a stopped state; calling it while playing changes nothing, and
// particles still alive stay.
void ParticleSystem::Play() {
  if (!playing_) time_ = 0;
  playing_ = true;
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  auto rnd = [this] {
    // Unsigned wrap-around is part of the generator. The top 24 bits over 2^24 give a value from 0
    // to just under 1.
    rng_ = rng_ * 1664525u + 1013904223u;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
  };
  if (playing_) {
    time_ += dt;
    if (!loop && time_ >= duration) playing_ = false;
  }
  if (playing_ && emission.enabled) {
    emitAccumulator_ += emission.rateOverTime * dt;
    const Vec3 origin = transform().Position();
    const Quat rot = transform().Rotation();
    // The fraction carries over between steps: 30 per second at dt 0.05 adds 1.5, so one particle
    // is born and 0.5 waits.
    while (emitAccumulator_ >= 1.0f) {
      emitAccumulator_ -= 1.0f;
      // A full system still uses up its due births, or they would all burst out once room
      // appeared.
      if (static_cast<int>(particles_.size()) >= maxParticles) continue;
      Particle p;
      const Vec3 local(spread * (rnd() * 2 - 1), 1.0f, spread * (rnd() * 2 - 1));
      p.position = origin;
      p.velocity = rot * math::Normalized(local) * startSpeed * (0.7f + 0.6f * rnd());
      p.lifetime = startLifetime * (0.7f + 0.6f * rnd());
      p.size = startSize * (0.6f + 0.8f * rnd());
      particles_.push_back(p);
    }
  } else {
    emitAccumulator_ = 0;
  }
  // Survivors move down over the dead in place, keeping their order; keep never passes i, so no
  // unread particle is overwritten.
  size_t keep = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    particles_[keep++] = p;
  }
  particles_.resize(keep);
}

}  // namespace kelpa
