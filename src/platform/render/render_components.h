#pragma once
// What the renderer draws, as components. They hold state only; drawing is the renderer's job,
// so all of this runs headless too.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/visibility.h"

namespace kelpa {

// Base of everything drawn with materials. Each one is on its engine's list of renderers from
// the moment it is made until it is freed (VisibilitySystem walks that list).
class RenderComponent : public Component {
 public:
  RenderComponent();
  // A copy shares the materials until it asks for its own.
  RenderComponent(const RenderComponent& o);
  ~RenderComponent() override;
  // One material per sub-mesh. sharedMaterials may be shared between objects; material(i) gives
  // this renderer its own copy on first use, so changing it changes only this object.
  std::vector<MaterialPtr> sharedMaterials;
  Material* material(int index = 0);
  void SetSharedMaterial(int index, MaterialPtr m);
  // In some camera's view at the last visibility pass (kept by VisibilitySystem).
  bool isVisible = false;
  // World-space box of what is drawn.
  virtual Bounds WorldBounds() const = 0;
  int sortingOrder = 0;
  bool castShadows = false;

 private:
  friend class VisibilitySystem;
  std::vector<bool> ownCopy_;
  std::shared_ptr<VisibilitySystem::Renderers> visibilityList_;  // null when made outside an engine
  size_t visibilityIndex_ = 0;                                   // its place on that list
};

class MeshFilter : public ComponentT<MeshFilter> {
 public:
  MeshPtr mesh;
};

class MeshRenderer : public ComponentT<MeshRenderer, RenderComponent> {
 public:
  Bounds WorldBounds() const override;
};

// A mesh with blend shapes. Weights (0..100) are applied on the CPU only when one changed.
class SkinnedMeshRenderer : public ComponentT<SkinnedMeshRenderer, RenderComponent> {
 public:
  SkinnedMeshRenderer() = default;
  // A copy keeps the mesh and weights but makes its own deformed shape.
  SkinnedMeshRenderer(const SkinnedMeshRenderer& o)
      : ComponentT(o),
        mesh_(o.mesh_),
        weights_(o.weights_),
        shapeVersion_(o.shapeVersion_ + 1),
        localBounds_(o.localBounds_),
        reachBounds_(o.reachBounds_) {}
  void SetSharedMesh(MeshPtr mesh);
  const MeshPtr& sharedMesh() const { return mesh_; }
  int BlendShapeCount() const;
  void SetBlendShapeWeight(int index, float weight);
  float GetBlendShapeWeight(int index) const;
  // The current shape (blend shapes applied), recomputed when a weight changed.
  const Mesh& DeformedMesh() const;
  // Copies the current shape into `out` (same topology as the shared mesh).
  void BakeMesh(Mesh& out) const;
  Bounds LocalBounds() const;  // of the shared mesh at rest, widened by each shape alone
  // Everywhere the mesh can reach with every shape at any weight from 0 to 100, in the world:
  // what the views cull with, so no part in view goes undrawn.
  Bounds WorldBounds() const override;
  uint64_t shapeVersion() const { return shapeVersion_; }

 private:
  MeshPtr mesh_;
  std::vector<float> weights_;
  mutable std::shared_ptr<Mesh> deformed_;
  mutable uint64_t deformedVersion_ = 0;
  uint64_t shapeVersion_ = 1;
  Bounds localBounds_;
  Bounds reachBounds_;
};

// CPU particles: the renderer simulates and draws them as billboards.
class ParticleSystem : public ComponentT<ParticleSystem> {
 public:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
  };
  struct EmissionModule {
    float rateOverTime = 30;  // particles per second while playing
    bool enabled = true;
  };
  EmissionModule emission;
  float startLifetime = 1.0f;
  float startSpeed = 2.0f;
  float startSize = 0.25f;
  float gravity = 4.0f;
  float spread = 0.4f;  // cone half-angle factor around local +Y
  Color startColor = Color::White();
  int maxParticles = 400;
  bool playOnAwake = false;
  bool loop = true;
  float duration = 5.0f;
  MaterialPtr material;

  void Play();
  void Stop();  // stops emitting; live particles fade out
  void Clear();
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_; }
  float time() const { return time_; }
  // Advances emission and particles; the render pass calls it once per frame with the frame time.
  void Simulate(float dt);
  const std::vector<Particle>& Particles() const { return particles_; }
  void Awake() override;

 private:
  bool playing_ = false;
  float time_ = 0;
  float emitAccumulator_ = 0;
  uint32_t rng_ = 12345;  // its own generator: particles are looks, not game state
  std::vector<Particle> particles_;
};

class LineRenderer : public ComponentT<LineRenderer> {
 public:
  std::vector<Vec3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  MaterialPtr material;
  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(static_cast<size_t>(n > 0 ? n : 0)); }
  void SetPosition(int i, Vec3 p) {
    if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
  }
};

// Directional sun, ambient light and fog of the scene (one per scene; the renderer reads the first).
class SceneLighting : public ComponentT<SceneLighting> {
 public:
  Vec3 sunDirection = glm::normalize(Vec3(-0.4f, -0.8f, 0.45f));
  Color sunColor{1.0f, 0.96f, 0.88f, 1};
  Color ambientColor{0.45f, 0.52f, 0.6f, 1};
  Color fogColor{0.72f, 0.82f, 0.9f, 1};
  float fogStart = 60;
  float fogEnd = 400;
  Color skyTop{0.25f, 0.5f, 0.85f, 1};
  Color skyHorizon{0.75f, 0.86f, 0.95f, 1};
};

// The distant land the sky pass draws along the horizon behind a scene. The renderer reads the
// first active and enabled one; a scene without one shows open sea all round.
class SkyBackdrop : public ComponentT<SkyBackdrop> {
 public:
  static constexpr int kKinds = 7;
  // 0 none; 1..kKinds: headland, jungle peaks, dunes, coastal hills, far ridge, rock domes, cliffs.
  int kind = 0;
};

// A post-processing volume: the ride-end blur over the whole scene view, under the UI.
// The renderer blurs by the largest weight of the active and enabled volumes, so a volume fading
// out and one fading in never add up to more than either.
class PostProcessVolume : public ComponentT<PostProcessVolume> {
 public:
  float weight = 0;  // 0 sharp .. 1 fully blurred; outside that is clamped
};

}  // namespace kelpa
