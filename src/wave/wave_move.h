#pragma once
// One wave segment: applies the weights its joints request when it is in view, rebuilds its
// collision mesh only when the surfer is within one segment width, hides far from the surfer,
// switches its wall and plays its lip spray, and scrolls its texture.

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
  std::vector<BlendShapeWeight> bsWeight;  // pending weights, one per blend shape
  bool changed = false;                    // a weight was applied since the last bake
  float waveWidth = 0;                     // X size of the world bounds at creation
  bool visible = false;                    // inside some camera's view
  int waveIndex = 0;                       // position in the wave (set by the wave point)
  int renderLimit = 60;                    // 30 at the low graphics level
  float posDiff = 0;                       // |segment X - surfer X|, every step
  MeshCollider* wall = nullptr;            // collider of the first child tagged "wall"
  GameObject* bottomHitParticle = nullptr; // optional lip spray
  WaveRider* pf = nullptr;

  void Awake() override;
  void Start() override;
  void MyFixedUpdate() override;
  void SetBlendShapeWeight(int index, float value);
  virtual void ScrollUV();

  // The baked collision mesh (tests, the benchmark).
  const MeshPtr& CollisionMesh() const { return bakedMesh_; }
  int BakeCount() const { return bakeCount_; }

 protected:
  SkinnedMeshRenderer* skin_ = nullptr;
  MeshCollider* collider_ = nullptr;
  ParticleSystem* spray_ = nullptr;
  MeshPtr bakedMesh_;
  int bakeCount_ = 0;
};

// A segment whose step is the plain one (scene data picks it).
class WavePMove : public ComponentT<WavePMove, WaveMove> {};

// Teahupoo's segments: the texture always scrolls.
class WaveTMove : public ComponentT<WaveTMove, WaveMove> {
 public:
  void ScrollUV() override;
};

}  // namespace kelpa
