#pragma once
// One wave segment: applies the weights its joints request when it is in view, rebuilds its
// collision mesh only when the surfer is within one segment width, hides far from the surfer,
// switches its wall and plays its lip spray, and scrolls its texture.

#include <string>
#include <vector>

#include "frame/my_behaviour.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh.h"
#include "wave/blend_shape_weight.h"
#include "wave/wave_rider.h"

namespace kelpa {

class MeshCollider;
class ParticleSystem;
class SkinnedMeshRenderer;

class WaveMove : public ComponentT<WaveMove, MyBehaviour> {
 public:
  std::vector<BlendShapeWeight> bsWeight;   // pending weights, one per blend shape
  bool changed = false;                     // a weight was applied since the last bake
  float waveWidth = 0;                      // X size of the world bounds at creation
  bool visible = false;                     // inside some camera's view (the renderer's isVisible, each step)
  int waveIndex = 0;                        // position in the wave (set by the wave point)
  int renderLimit = 60;                     // 30 at the low graphics level
  float posDiff = 0;                        // |segment X - surfer X|, every step
  MeshCollider* wall = nullptr;             // collider of the first child tagged "wall"
  GameObject* bottomHitParticle = nullptr;  // optional lip spray (a copy finds its own child of that path)
  WaveRider* pf = nullptr;

  // At creation (and in every copy): bakes the current shape as the collision mesh, one pending
  // weight per blend shape, waveWidth. A bake holds the triangles only (no normals: rays use
  // the faces).
  void Awake() override;
  // Scene start: low-level render limit, the wall (switched off), the surfer, the spray.
  void Start() override;
  // Every fixed step while not paused: scroll, hide far from the surfer, apply pending weights
  // when visible and drawn, bake within one segment width of the surfer after a change.
  void MyFixedUpdate() override;
  // Records a weight (0..100) for the next step; nothing reaches the mesh here.
  void SetBlendShapeWeight(int index, float value);
  // Texture scroll, at the start of each step: only at the low graphics level, 0.3 per second.
  virtual void ScrollUV();
  // Drawn this step (within renderLimit of the surfer).
  bool Drawn() const;
  // The stretch of X the drawn wave covers: its materials lay the wave down towards both ends
  // over `fade`, so where the drawing stops (or the wave does) no cut cross-section shows.
  void SetDrawnStretch(float fromX, float toX, float fade);

  // The baked collision mesh and the bakes since creation (tests, the benchmark).
  const MeshPtr& CollisionMesh() const { return bakedMesh_; }
  int BakeCount() const { return bakeCount_; }

 protected:
  void ApplyPendingWeights();
  void Bake();
  void ResolveSprayObject();

  SkinnedMeshRenderer* skin_ = nullptr;
  MeshCollider* collider_ = nullptr;
  ParticleSystem* spray_ = nullptr;
  MeshPtr bakedMesh_;
  std::vector<float> appliedWeights_;  // the mesh's weights as applied, for the bake
  MeshPtr spareMesh_;                  // the previous collision mesh, reused when nobody else holds it
  std::string sprayPath_;              // bottomHitParticle below this segment, for copies to find their own
  int bakeCount_ = 0;
};

// A segment whose step is the plain one (scene data picks it).
class WavePMove : public ComponentT<WavePMove, WaveMove> {};

// Teahupoo's segments: the texture always scrolls, 0.5 per second.
class WaveTMove : public ComponentT<WaveTMove, WaveMove> {
 public:
  void ScrollUV() override;
};

}  // namespace kelpa
